#include "qmovielabel.h"

namespace Zent {

QMovieLabel::QMovieLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    setFocusPolicy(Qt::StrongFocus);
}

QMovieLabel::~QMovieLabel()
{
    m_movie.stop();
}

void QMovieLabel::setImages(const QString &picture, const QString &movie)
{
    m_picture.load(picture);
    // A running movie keeps its state across a new file name but loses its frame timer,
    // and start() would then leave it frozen: stop it first.
    m_movie.stop();
    m_movie.setFileName(movie);
    setPixmap(m_picture);
    connect(&m_movie, &QMovie::finished, this, &QMovieLabel::on_finished);
    if (m_movie.isValid() && m_keepMovie)
        showMovie();
}

void QMovieLabel::setKeepMovie(bool keep)
{
    m_keepMovie = keep;
    if (m_movie.isValid() && m_keepMovie)
        showMovie();
}

void QMovieLabel::changeMovie()
{
    showMovie();
}

void QMovieLabel::changePicture()
{
    m_movie.stop();
    setMovie(nullptr);
    setPixmap(m_picture);
}

void QMovieLabel::on_finished()
{
    // Ends reported from a frame timer restart the animation. An end reported from inside
    // that restart means the first frame cannot be read; restarting again would recurse
    // until the stack runs out.
    if (m_restarting || !m_movie.isValid())
        return;
    m_restarting = true;
    m_movie.start();
    m_restarting = false;
}

void QMovieLabel::showMovie()
{
    setMovie(&m_movie);
    m_movie.start();
}

} // namespace Zent
