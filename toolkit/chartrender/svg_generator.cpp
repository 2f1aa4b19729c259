// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG picture's generator, built as a module of its own (gaussbell-svg): Qt Svg is loaded
// at the first SVG picture only (svg_module.h says why).
#include <QIODevice>
#include <QObject>
#include <QPaintDevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QSvgGenerator>
#include <QtPlugin>

#include <new>

// A generator that writes to Device a picture of Width x Height pixels titled Title, once the
// painter drawing on it ends; none when there is no memory for it.
extern "C" Q_DECL_EXPORT QPaintDevice* GaussbellMakeSvgGenerator(QIODevice* Device, int Width,
                                                                 int Height, const QString* Title)
{
    auto* Generator = new (std::nothrow) QSvgGenerator;
    if (!Generator)
        return nullptr;
    const QSize Size(Width, Height);
    Generator->setOutputDevice(Device);
    // At 96 dots an inch the declared size is the chart's on-screen size in a browser or any
    // viewer that takes a CSS pixel for 1/96 inch.
    Generator->setResolution(96);
    Generator->setSize(Size);
    Generator->setViewBox(QRect(QPoint(), Size));
    Generator->setTitle(*Title);
    return Generator;
}

namespace {

// A Qt plugin, as the video module is, so that the program loads it through QPluginLoader,
// which reads the file against its headers first. Its object offers nothing.
class TSvgModule final : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.gaussbell.SvgModule/1")
};

} // namespace

#include "svg_generator.moc"
