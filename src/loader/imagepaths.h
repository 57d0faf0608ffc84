#ifndef ORVEX_IMAGEPATHS_H
#define ORVEX_IMAGEPATHS_H

#include <QString>

//! Where the images a UI file names are looked for.
namespace OrvexImagePaths {

/*!
 * The file to open for the image path \a written in the UI file \a uiFile: a relative path
 * is looked for next to that file first (a resource file's folder in the resources), then,
 * as files written before looked for it, where QFile finds it (the working folder).
 * Resource and absolute paths, and the empty text, are kept as written.
 */
QString resolve(const QString &written, const QString &uiFile);

/*!
 * The "@Nx" file that stands for \a path on screens of \a devicePixelRatio, as QIcon finds
 * it: "dot@2x.png" for "dot.png" at a ratio of 2 (rounded), a lower N when there is none,
 * and \a path itself at a ratio of 1 or when no such file exists; \a ratio is set to its
 * N (1 for \a path). A path that already names an "@Nx" file is kept.
 */
QString highDensityFile(const QString &path, qreal devicePixelRatio, int *ratio);

} // namespace OrvexImagePaths

#endif
