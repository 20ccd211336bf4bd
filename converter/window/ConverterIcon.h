#pragma once
// The converter's own icon, drawn as an SVG in the program's resources.

#include <QIcon>

namespace vykset {

QIcon ConverterIcon();

} // namespace vykset
