#pragma once
// For the targets that draw or lay out text: Qt's GUI application without a screen, its font caches filled
// once before the first input (fontconfig keeps them for the life of the process, which is no leak of ours).

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace sproutfuzz {

inline void StartGuiApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    QImage warm(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&warm);
    painter.drawText(QPointF(0, 8), QStringLiteral("x"));
}

} // namespace sproutfuzz
