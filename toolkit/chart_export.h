// The chart's picture taken out of the program: the context menu's "Copy image",
// "Save image…" and "Restore view", with Ctrl+C and Ctrl+S while the chart has the focus.
// The picture is the chart as it stands (during a run, the frame on screen): PNG at the
// screen's pixel ratio, SVG and PDF as vector drawings. Files are written through
// QSaveFile, so a failed save leaves no file behind; the user is told why it failed.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QWidget;
class TChart;

class TChartExport final : public QObject {
    Q_OBJECT

public:
    // Asks the user for the file to save to: parent, caption, proposed path, filters, and
    // the chosen filter (in: proposed, out: chosen). Empty when cancelled.
    using TFileNameAsker =
        std::function<QString(QWidget* Parent, const QString& Caption, const QString& Proposed,
                              const QString& Filters, QString* Filter)>;

    // Adds the actions to Chart and its context menu; a child of Chart, so it goes with it.
    explicit TChartExport(TChart& Chart);

    // The chart's picture at the chart's device pixel ratio.
    [[nodiscard]] QImage Picture() const;
    void CopyImage();
    // Asks for a file name, saves, and reports a failure in a message box.
    void SaveImage();
    // Writes the picture to FileName as PNG, SVG or PDF by its suffix. On failure nothing
    // is left at FileName (an existing file stays as it was) and Error says why.
    [[nodiscard]] bool SaveTo(const QString& FileName, QString& Error) const;

    // Tests answer the file dialog themselves.
    void SetFileNameAsker(TFileNameAsker Asker) { m_askFileName = std::move(Asker); }
    // Where the next save is proposed: the folder of the last file chosen, for the session.
    [[nodiscard]] const QString& LastFolder() const { return m_lastFolder; }

    [[nodiscard]] QAction* CopyAction() const { return m_copy; }
    [[nodiscard]] QAction* SaveAction() const { return m_save; }
    [[nodiscard]] QAction* RestoreAction() const { return m_restore; }

private:
    void ShowLatestFrame();

    TChart& m_chart;
    TFileNameAsker m_askFileName;
    QString m_lastFolder;
    QString m_lastFilter;
    QAction* m_copy;
    QAction* m_save;
    QAction* m_restore;
};
