#ifndef QORVEX1_QMOVIELABEL_H
#define QORVEX1_QMOVIELABEL_H

#include "qorvex1_export.h"

#include <QLabel>
#include <QMovie>
#include <QPixmap>

#include <memory>

namespace Zent {

class QMovieLabelPrivate;

/*!
 * A label that holds a still picture and an animation and shows one of them.
 *
 * setImages() loads both and, while keepMovie() is true and the animation can be read,
 * shows the animation and keeps it running: whenever it reaches its end it starts over.
 * Otherwise the picture is shown. Subclasses switch between the two with changePicture()
 * and changeMovie().
 *
 * clicked() is declared for hosts that connect another signal to it; the label itself
 * never emits it. The label takes focus by clicking and by tabbing.
 */
class QORVEX1_EXPORT QMovieLabel : public QLabel
{
    Q_OBJECT

public:
    //! An empty label in \a parent with the window \a flags; it shows nothing until
    //! setImages().
    explicit QMovieLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    //! Stops the animation and destroys the label.
    ~QMovieLabel() override;

    //! Loads the still \a picture and the animation \a movie (file or resource paths) and
    //! shows the animation when it can be read and keepMovie() is true, else the picture.
    void setImages(const QString &picture, const QString &movie);

    //! Whether the animation is shown when it can be read; true for a new label.
    bool keepMovie() const;
    //! Records \a keep; when true and the animation can be read, shows and starts it.
    //! False changes nothing on screen: a running animation goes on.
    void setKeepMovie(bool keep);

Q_SIGNALS:
    //! Never emitted by the label itself; for hosts that forward another signal to it.
    void clicked();

protected:
    //! Shows the animation and starts it.
    void changeMovie();
    //! Stops the animation and shows the picture.
    void changePicture();

protected Q_SLOTS:
    //! Starts the animation again once it has played to its end.
    void on_finished();

private:
    std::unique_ptr<QMovieLabelPrivate> const d;
};

} // namespace Zent

#endif
