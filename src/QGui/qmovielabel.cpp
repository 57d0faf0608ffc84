#include "qmovielabel.h"

#include <QMovie>
#include <QPixmap>

namespace Zent {

class QMovieLabelPrivate
{
public:
    explicit QMovieLabelPrivate(QMovieLabel *label) : q(label) {}

    void showMovie()
    {
        q->setMovie(&movie);
        movie.start();
    }

    QMovieLabel *const q;
    QPixmap picture;
    QMovie movie;
    bool keepMovie = true;
    bool restarting = false;
};

QMovieLabel::QMovieLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags), d(new QMovieLabelPrivate(this))
{
    setFocusPolicy(Qt::StrongFocus);
}

QMovieLabel::~QMovieLabel()
{
    d->movie.stop();
}

void QMovieLabel::setImages(const QString &picture, const QString &movie)
{
    d->picture.load(picture);
    // A running movie keeps its state across a new file name but loses its frame timer,
    // and start() would then leave it frozen: stop it first.
    d->movie.stop();
    d->movie.setFileName(movie);
    setPixmap(d->picture);
    connect(&d->movie, &QMovie::finished, this, &QMovieLabel::on_finished);
    if (d->movie.isValid() && d->keepMovie)
        d->showMovie();
}

bool QMovieLabel::keepMovie() const
{
    return d->keepMovie;
}

void QMovieLabel::setKeepMovie(bool keep)
{
    d->keepMovie = keep;
    if (d->movie.isValid() && d->keepMovie)
        d->showMovie();
}

void QMovieLabel::changeMovie()
{
    d->showMovie();
}

void QMovieLabel::changePicture()
{
    d->movie.stop();
    setMovie(nullptr);
    setPixmap(d->picture);
}

void QMovieLabel::on_finished()
{
    // Ends reported from a frame timer restart the animation. An end reported from inside
    // that restart means the first frame cannot be read; restarting again would recurse
    // until the stack runs out.
    if (d->restarting || !d->movie.isValid())
        return;
    d->restarting = true;
    d->movie.start();
    d->restarting = false;
}

} // namespace Zent
