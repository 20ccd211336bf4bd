#pragma once

#include <QImage>
#include <QString>

namespace sprout {

// A picture file scaled to fit a width x height box, keeping its proportions and its orientation tag.
// A null image when the file is not a picture Qt can read (videos, damaged files).
QImage MakeShellThumbnail(const QString &filePath, int width, int height);

} // namespace sprout
