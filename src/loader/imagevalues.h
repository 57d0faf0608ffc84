#ifndef ORVEX_IMAGEVALUES_H
#define ORVEX_IMAGEVALUES_H

#include <QIcon>
#include <QPixmap>

// Icons and pixmaps named by path in UI files: a resource (":/icons/ok.png") or a file, as
// QFile opens it (absolute, or relative to the working directory).
namespace OrvexImageValues {

//! Why the image at \a path cannot be used, or an empty string when it can. An empty path
//! is no problem: it asks for no image. Decodes the image to find out.
QString problem(const QString &path);

//! The icon at \a path; a null icon when problem() has something to say.
QIcon icon(const QString &path);
//! The pixmap at \a path; a null pixmap when problem() has something to say.
QPixmap pixmap(const QString &path);

} // namespace OrvexImageValues

#endif
