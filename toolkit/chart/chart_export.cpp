#include "chart_export.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenu>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyleHints>
#include <QSvgGenerator>
#include <QWidget>

#include <array>

namespace {

struct TFormat {
    const char* Suffix;
    const char* Filter;
};

// The first is proposed.
constexpr std::array<TFormat, 3> Formats = {{
    {"png", "PNG image (*.png)"},
    {"svg", "SVG drawing (*.svg)"},
    {"pdf", "PDF document (*.pdf)"},
}};

QString Filters()
{
    QStringList List;
    for (const TFormat& F : Formats)
        List << QString::fromLatin1(F.Filter);
    return List.join(QStringLiteral(";;"));
}

// The format a name's suffix asks for, or nullptr.
const TFormat* FormatOf(const QString& FileName)
{
    const QString Suffix = QFileInfo(FileName).suffix().toLower();
    for (const TFormat& F : Formats)
        if (Suffix == QLatin1String(F.Suffix))
            return &F;
    return nullptr;
}

// A name typed without a known suffix gets the one of the chosen filter.
QString WithSuffix(const QString& FileName, const QString& Filter)
{
    if (FormatOf(FileName))
        return FileName;
    for (const TFormat& F : Formats)
        if (Filter == QLatin1String(F.Filter))
            return FileName + QLatin1Char('.') + QLatin1String(F.Suffix);
    return FileName + QStringLiteral(".png");
}

QString AskWithDialog(QWidget* Parent, const QString& Caption, const QString& Proposed,
                      const QString& Filters, QString* Filter)
{
    return QFileDialog::getSaveFileName(Parent, Caption, Proposed, Filters, Filter);
}

QString StartFolder()
{
    const QString Pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !Pictures.isEmpty() && QFileInfo(Pictures).isDir() ? Pictures : QDir::homePath();
}

void DrawChart(const QWidget& Chart, TPictureSource& Source, QPaintDevice& Device)
{
    QPainter Painter(&Device);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::TextAntialiasing);
    Source.Render(Painter, QRectF(QPointF(), QSizeF(Chart.size())));
}

// Writes the picture into File, which is open; false with Error set if it could not.
bool WriteImage(const QWidget& Chart, TPictureSource& Source, const QImage& Picture,
                QSaveFile& File, const TFormat& Format, QString& Error)
{
    const QString Suffix = QLatin1String(Format.Suffix);
    if (Suffix == QLatin1String("png")) {
        QImageWriter Writer(&File, "png");
        if (!Writer.write(Picture)) {
            Error = Writer.errorString();
            return false;
        }
        return true;
    }
    const QSize Size = Chart.size();
    if (Suffix == QLatin1String("svg")) {
        QSvgGenerator Generator;
        Generator.setOutputDevice(&File);
        Generator.setSize(Size);
        Generator.setViewBox(QRect(QPoint(), Size));
        Generator.setTitle(Source.TitleText());
        DrawChart(Chart, Source, Generator);
        return true;
    }
    // One point of the page for each pixel of the chart: the page is the chart's size.
    QPdfWriter Writer(&File);
    Writer.setResolution(72);
    Writer.setPageSize(QPageSize(QSizeF(Size), QPageSize::Point, QString(), QPageSize::ExactMatch));
    Writer.setPageMargins(QMarginsF());
    Writer.setTitle(Source.TitleText());
    DrawChart(Chart, Source, Writer);
    return true;
}

} // namespace

TChartExport::TChartExport(QWidget& Chart, TPictureSource& Source)
    : QObject(&Chart), m_chart(Chart), m_source(Source), m_askFileName(AskWithDialog),
      m_lastFolder(StartFolder()), m_copy(new QAction(QStringLiteral("Copy image"), &Chart)),
      m_save(new QAction(QStringLiteral("Save image…"), &Chart)),
      m_restore(new QAction(QStringLiteral("Restore view"), &Chart)), m_menu(new QMenu(&Chart))
{
    // Only while the chart has the focus: elsewhere Ctrl+C belongs to whatever has it.
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WidgetShortcut);
    m_save->setShortcut(QKeySequence::Save);
    m_save->setShortcutContext(Qt::WidgetShortcut);
    // The shortcut in the item's text, after a tab, as Qt's own text-field menu has it: the
    // menu shows it as before, and a screen reader reads it with the item.
    if (QGuiApplication::styleHints()->showShortcutsInContextMenus())
        for (QAction* Action : {m_copy, m_save})
            Action->setText(Action->text() + u'\t' +
                            Action->shortcut().toString(QKeySequence::NativeText));
    connect(m_copy, &QAction::triggered, this, &TChartExport::CopyImage);
    connect(m_save, &QAction::triggered, this, &TChartExport::SaveImage);
    connect(m_restore, &QAction::triggered, this, [this] { m_source.RestoreStoredView(); });
    Chart.addActions({m_copy, m_save, m_restore}); // their shortcuts work on the chart
    m_menu->addActions({m_copy, m_save});
    m_menu->addSeparator();
    m_menu->addAction(m_restore);
    // A right-click, and the Menu key or Shift+F10 at the chart's middle.
    Chart.installEventFilter(this);
}

bool TChartExport::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != &m_chart || Event->type() != QEvent::ContextMenu)
        return false;
    const auto& Request = static_cast<const QContextMenuEvent&>(*Event);
    m_menu->popup(Request.globalPos());
    // Opened by a key, the menu starts on its first item, which a screen reader then reads:
    // the keys that follow move in the menu.
    if (Request.reason() == QContextMenuEvent::Keyboard)
        m_menu->setActiveAction(m_menu->actions().constFirst());
    return true;
}

QImage TChartExport::Picture() const
{
    const double Ratio = m_chart.devicePixelRatioF();
    QImage Image(m_chart.size() * Ratio, QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Ratio);
    Image.fill(Qt::transparent);
    DrawChart(m_chart, m_source, Image);
    return Image;
}

void TChartExport::CopyImage()
{
    ShowLatestFrame();
    QGuiApplication::clipboard()->setImage(Picture());
    emit Announcement(QStringLiteral("Image copied to the clipboard."));
}

void TChartExport::ShowLatestFrame()
{
    // During a run the keys may come before the paint of the frame just drawn: paint it
    // now, so what is taken is what the screen shows.
    if (m_chart.isVisible())
        m_chart.repaint();
}

void TChartExport::SaveImage()
{
    ShowLatestFrame();
    QString Filter =
        m_lastFilter.isEmpty() ? Filters().section(QStringLiteral(";;"), 0, 0) : m_lastFilter;
    const QString Chosen =
        m_askFileName(&m_chart, QStringLiteral("Save image"),
                      QDir(m_lastFolder).filePath(QStringLiteral("chart")), Filters(), &Filter);
    if (Chosen.isEmpty())
        return;
    const QString FileName = WithSuffix(Chosen, Filter);
    m_lastFolder = QFileInfo(FileName).absolutePath();
    m_lastFilter = Filter;
    QString Error;
    if (!SaveTo(FileName, Error)) {
        QMessageBox::warning(&m_chart, QStringLiteral("Save image"),
                             QStringLiteral("The image could not be saved to %1.\n\n%2")
                                 .arg(QDir::toNativeSeparators(FileName), Error));
        return;
    }
    emit Announcement(QStringLiteral("Image saved to %1.").arg(QDir::toNativeSeparators(FileName)));
}

bool TChartExport::SaveTo(const QString& FileName, QString& Error) const
{
    const TFormat* Format = FormatOf(FileName);
    if (!Format) {
        Error = QStringLiteral("Only PNG, SVG and PDF files can be written.");
        return false;
    }
    // Taken before the file is opened: what is saved is what the chart shows now.
    const QImage Image = Format == &Formats[0] ? Picture() : QImage();
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly)) {
        Error = File.errorString();
        return false;
    }
    if (!WriteImage(m_chart, m_source, Image, File, *Format, Error)) {
        File.cancelWriting();
        return false;
    }
    // Write errors (a full disk) surface here; the temporary file is removed then.
    if (!File.commit()) {
        Error = File.errorString();
        return false;
    }
    return true;
}
