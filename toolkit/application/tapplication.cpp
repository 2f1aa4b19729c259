// SPDX-License-Identifier: GPL-3.0-or-later
#include "tapplication.h"

#include "worker_threads.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QtGlobal>

namespace {

// Long enough to drain what the user and the window system queue within a frame, short enough
// that a source which never runs dry (a zero-interval timer) cannot hold the caller.
constexpr int PendingEventsBoundMs = 100;

} // namespace

TApplication::TApplication(int& Argc, char** Argv)
    : QApplication(Argc, Argv), m_title(TitleFromFileName(applicationFilePath()))
{
    const QString IconPath = QStringLiteral(":/MAINICON");
    // Read as the PNG it is: a name without a suffix would have Qt load every image format
    // plugin it has (and their libraries, a fifth of those mapped at start) to ask each whether
    // it reads the file.
    if (QFile::exists(IconPath)) {
        QImageReader Icon(IconPath, "png");
        Icon.setAutoDetectImageFormat(false);
        setWindowIcon(QIcon(QPixmap::fromImage(Icon.read())));
    }
    PrepareWorkerThreads();
}

TApplication::~TApplication()
{
    m_mainForm = nullptr;
    while (!m_forms.empty()) {
        delete m_forms.back().data();
        m_forms.pop_back();
    }
}

TApplication* TApplication::Instance()
{
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

int TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->show();
    return exec();
}

void TApplication::ProcessMessages()
{
    HandleQueuedEvents();
    // Waits until the window system has taken what was painted, so each frame reaches the
    // screen before the caller computes the next one.
    sync();
}

void TApplication::HandleQueuedEvents()
{
    // Loops while a pass handled something; the repaints posted by update() are among them.
    processEvents(QEventLoop::AllEvents, PendingEventsBoundMs);
}

void TApplication::HandleException(const std::exception_ptr& Error)
{
    if (!Error)
        return;
    QMessageBox Box(QMessageBox::Critical, m_title, ErrorBoxText(ExceptionMessage(Error)),
                    QMessageBox::Ok, activeWindow());
    Box.exec();
}

bool TApplication::notify(QObject* Receiver, QEvent* Event)
{
    std::exception_ptr Error;
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        Error = std::current_exception();
    }
    // The box is shown outside the catch block, because it runs a message loop of its own.
    HandleException(Error);
    return false;
}

void TApplication::AddForm(QWidget* Form)
{
    if (!m_mainForm)
        m_mainForm = Form;
    m_forms.emplace_back(Form);
}

void ReportHandlerException(const std::exception_ptr& Error)
{
    if (TApplication* Application = TApplication::Instance())
        Application->HandleException(Error);
    else if (Error)
        qCritical("%s", qUtf8Printable(ErrorBoxText(ExceptionMessage(Error))));
}

QString TitleFromFileName(QStringView Path)
{
    // QFileInfo knows the system's separators: a backslash splits too on Windows.
    const QString FileName = QFileInfo(Path.toString()).fileName();
    QStringView Name = FileName;
    if (const qsizetype Stop = Name.indexOf(u'.'); Stop >= 0)
        Name = Name.first(Stop);
    if (Name.isEmpty())
        return {};
    return Name.first(1).toString() + Name.sliced(1).toString().toLower();
}
