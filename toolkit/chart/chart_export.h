// The chart's picture taken out of the program: the context menu's "Copy image",
// "Save image…" and "Restore view", with Ctrl+C and Ctrl+S while the chart has the focus. The
// menu is made once and kept: the accessible items Qt makes for its actions keep the menu they
// were first read in, and one made anew at each opening would leave them with a deleted one.
// The picture is the chart as it stands (during a run, the frame on screen): PNG at the
// screen's pixel ratio, SVG and PDF as vector drawings. Files are written through
// QSaveFile, so a failed save leaves no file behind; the user is told why it failed.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPainter;
class QRectF;
class QWidget;

// What TChartExport takes from the chart it serves: TChart's own public calls.
class TPictureSource {
public:
    // Draws the whole chart into Target of any paint device.
    virtual void Render(QPainter& Painter, const QRectF& Target) = 0;
    [[nodiscard]] virtual QString TitleText() const = 0;
    virtual void RestoreStoredView() = 0;

protected:
    ~TPictureSource() = default;
};

class TChartExport final : public QObject {
    Q_OBJECT

public:
    // Asks the user for the file to save to: parent, caption, proposed path, filters, and
    // the chosen filter (in: proposed, out: chosen). Empty when cancelled.
    using TFileNameAsker =
        std::function<QString(QWidget* Parent, const QString& Caption, const QString& Proposed,
                              const QString& Filters, QString* Filter)>;

    // Adds the actions to Widget, the chart Source draws, and its context menu; a child of
    // Widget, so it goes with it.
    TChartExport(QWidget& Widget, TPictureSource& Source);

    // The chart's picture at the chart's device pixel ratio.
    [[nodiscard]] QImage Picture() const;
    void CopyImage();
    // Asks for a file name, saves, and reports a failure in a message box.
    void SaveImage();
    // Writes the picture to FileName as PNG, SVG or PDF by its suffix. On failure nothing
    // is left at FileName (an existing file stays as it was) and Error says why.
    [[nodiscard]] bool SaveTo(const QString& FileName, QString& Error) const;

    bool eventFilter(QObject* Watched, QEvent* Event) override;

    // Tests answer the file dialog themselves.
    void SetFileNameAsker(TFileNameAsker Asker) { m_askFileName = std::move(Asker); }
    // Where the next save is proposed: the folder of the last file chosen, for the session.
    [[nodiscard]] const QString& LastFolder() const { return m_lastFolder; }

    [[nodiscard]] QAction* CopyAction() const { return m_copy; }
    [[nodiscard]] QAction* SaveAction() const { return m_save; }
    [[nodiscard]] QAction* RestoreAction() const { return m_restore; }
    // The context menu: a right-click, the Menu key or Shift+F10 opens it at the chart.
    [[nodiscard]] QMenu* Menu() const { return m_menu; }

signals:
    // What a copy or a successful save did, for the user to hear: "Image copied to the
    // clipboard.", "Image saved to /home/ann/Pictures/chart.png."
    void Announcement(const QString& Text);

private:
    void ShowLatestFrame();

    QWidget& m_chart;
    TPictureSource& m_source;
    TFileNameAsker m_askFileName;
    QString m_lastFolder;
    QString m_lastFilter;
    QAction* m_copy;
    QAction* m_save;
    QAction* m_restore;
    QMenu* m_menu;
};
