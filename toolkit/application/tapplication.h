// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: owns the forms, runs the message loop, handles pending messages on
// request and reports errors raised in event handlers in the standard error box. Its title is
// the executable's name, its icon the resource ":/MAINICON", a PNG, when the program supplies
// one. It makes the threads Qt draws with as it starts (toolkit/threads/worker_threads.h).
//
// Files of this folder:
//   tapplication    TApplication.
//   exception_text  What an exception says to a user and the error box's text, apart from the
//                   application object: a file saved from the command line says them too.
//   termination   SIGINT, SIGTERM and SIGHUP ending the program as a close does, and at once
//                 when a second comes or the first is not acted upon within three seconds.
#pragma once

#include "exception_text.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& Argc, char** Argv);
    // Destroys the forms it owns, last created first, while the application still exists.
    ~TApplication() override;

    // The application object of this program, or nullptr when it has none.
    [[nodiscard]] static TApplication* Instance();

    // The caption of the error box, taken from the executable's file name.
    [[nodiscard]] const QString& Title() const { return m_title; }

    // Creates a form owned by the application and stores it in Reference (a variable that
    // outlives the form), which is reset to nullptr when the form is destroyed. The first form
    // created is the main form.
    template <class TForm> void CreateForm(TForm*& Reference);
    [[nodiscard]] QWidget* MainForm() const { return m_mainForm.data(); }

    // Shows the main form and handles messages until the application is asked to terminate.
    int Run();

    // Handles every queued event (posted events, paints, input, close requests) and returns
    // when none is left, or after a bounded time when events keep arriving. Needs only a
    // QApplication, not necessarily this class.
    static void ProcessMessages();
    // The same without waiting, at the end, until the window system has taken what was
    // painted: for a caller that waits for the display afterwards anyway.
    static void HandleQueuedEvents();

    // Shows the standard error box for an exception: modal, critical icon, OK button, the
    // title as caption. The message loop goes on afterwards.
    void HandleException(const std::exception_ptr& Error);

    // The last guard: an exception escaping an event handler is reported here and goes no
    // further into Qt's event loop. Qt's dispatch between here and the handler is not
    // exception safe, so handlers connected to signals are wrapped with GuardedHandler.
    bool notify(QObject* Receiver, QEvent* Event) override;

private:
    void AddForm(QWidget* Form);

    QString m_title;
    // Guarded pointers, because a form may be destroyed before the application.
    std::vector<QPointer<QWidget>> m_forms;
    QPointer<QWidget> m_mainForm;
};

// The title rule: the directory is dropped, the name cut at its first full stop, and every
// letter after the first lower-cased ("/opt/GaussBell.Bin.exe" gives "Gaussbell").
[[nodiscard]] QString TitleFromFileName(QStringView Path);

// Reports an exception that ended an event handler: in the application's error box, or on the
// error output when the program has no TApplication.
void ReportHandlerException(const std::exception_ptr& Error);

// Wraps an event handler for connecting to a signal: an exception the handler raises ends it
// and is reported through the application, so nothing crosses Qt's signal dispatch.
template <class THandler> [[nodiscard]] auto GuardedHandler(THandler Handler)
{
    return [Handler = std::move(Handler)]() mutable {
        try {
            Handler();
        } catch (...) {
            ReportHandlerException(std::current_exception());
        }
    };
}

template <class TForm> void TApplication::CreateForm(TForm*& Reference)
{
    auto Form = std::make_unique<TForm>();
    Reference = Form.get();
    connect(Reference, &QObject::destroyed, this, [&Reference] { Reference = nullptr; });
    AddForm(Form.release());
}
