// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_form.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QVariant>
#include <QXmlStreamReader>

namespace {

// The value of a <property> element, the reader on its first child element: a string, a
// number, a double, a bool, a colour or a rectangle's size, as uic reads them.
QVariant ReadValue(QXmlStreamReader& Xml)
{
    const QString Kind = Xml.name().toString();
    if (Kind == u"color") {
        QColor Color;
        while (Xml.readNextStartElement()) {
            const int Channel = Xml.readElementText().toInt();
            if (Xml.name() == u"red")
                Color.setRed(Channel);
            else if (Xml.name() == u"green")
                Color.setGreen(Channel);
            else if (Xml.name() == u"blue")
                Color.setBlue(Channel);
        }
        return Color;
    }
    if (Kind == u"rect") {
        QSize Size;
        while (Xml.readNextStartElement()) {
            const int Value = Xml.readElementText().toInt();
            if (Xml.name() == u"width")
                Size.setWidth(Value);
            else if (Xml.name() == u"height")
                Size.setHeight(Value);
        }
        return Size;
    }
    if (Kind == u"font") {
        QString Family;
        while (Xml.readNextStartElement()) {
            if (Xml.name() == u"family")
                Family = Xml.readElementText();
            else
                Xml.skipCurrentElement();
        }
        return Family;
    }
    const QString Text = Xml.readElementText();
    if (Kind == u"bool")
        return Text == u"true";
    if (Kind == u"double")
        return Text.toDouble();
    if (Kind == u"number")
        return Text.toInt();
    return Text;
}

// What the stored description holds, but the font itself: that takes the application's.
struct TStoredDescription {
    TStoredChart Chart;
    QString Family;
    int PixelSize = 0;
};

TStoredDescription StoredDescription()
{
    TStoredDescription Description;
    TStoredChart& Stored = Description.Chart;
    QString& Family = Description.Family;
    int& PixelSize = Description.PixelSize;
    QFile File(QStringLiteral(":/tform1.ui"));
    // Built into the program: it is always there.
    (void)File.open(QIODevice::ReadOnly);
    QXmlStreamReader Xml(&File);
    QString Widget; // the widget whose properties are being read
    while (!Xml.atEnd()) {
        if (Xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (Xml.name() == u"widget") {
            Widget = Xml.attributes().value(QLatin1StringView("name")).toString();
            continue;
        }
        if (Xml.name() != u"property")
            continue;
        const QString Name = Xml.attributes().value(QLatin1StringView("name")).toString();
        if (!Xml.readNextStartElement())
            continue;
        const QVariant Value = ReadValue(Xml);
        if (Widget == u"TForm1" && Name == u"font")
            Family = Value.toString();
        else if (Widget == u"TForm1" && Name == u"FontPixelSize")
            PixelSize = Value.toInt();
        else if (Widget == u"Chart1" && Name == u"geometry")
            Stored.Size = Value.toSize();
        else if (Widget == u"Chart1")
            (void)SetStoredSetting(Stored.Settings, Name, Value);
    }
    return Description;
}

} // namespace

TStoredChart StoredChart()
{
    TStoredDescription Description = StoredDescription();
    TStoredChart& Stored = Description.Chart;
    Stored.Font = QGuiApplication::font();
    Stored.Font.setFamilies({Description.Family});
    Stored.Font.setPixelSize(Description.PixelSize);
    return Stored;
}

QSize StoredChartSize()
{
    return StoredDescription().Chart.Size;
}
