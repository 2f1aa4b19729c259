// SPDX-License-Identifier: GPL-3.0-or-later
// A sound server of the test's own: PulseAudio with a null sink (an output that plays into
// nothing), listening on a socket in a scratch folder and reading no configuration of the
// machine's or the user's. With PULSE_SERVER naming it before Qt Multimedia first looks for
// devices, the player has an output as on a machine with a sound card, so that a test can see a
// sound play and stop. The server ends with the object.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <sys/prctl.h>

#include <csignal>

class TNullSoundServer {
public:
    TNullSoundServer()
    {
        if (!m_folder.isValid()) {
            m_error = QStringLiteral("no scratch folder for the sound server");
            return;
        }
        const QString Socket = m_folder.filePath(QStringLiteral("native"));
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        for (const char* Folder : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            Environment.insert(QString::fromLatin1(Folder), m_folder.path());
        m_server.setProcessEnvironment(Environment);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // The server goes with the test, also when the test crashes.
        m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // No configuration file (-n), no daemon, no shared memory (the socket carries the
        // samples), and no exit while idle between a test's sounds.
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--disable-shm=yes"),
                        QStringLiteral("--load=module-null-sink sink_name=gaussbell_test"),
                        QStringLiteral("--load=module-native-protocol-unix socket=%1 "
                                       "auth-anonymous=1")
                            .arg(Socket)});
        if (!m_server.waitForStarted()) {
            m_error = QStringLiteral("pulseaudio could not be started (Debian package "
                                     "pulseaudio): ") +
                      m_server.errorString();
            return;
        }
        // Up once its socket is there; ten seconds is far beyond a start on a loaded machine.
        QElapsedTimer Waited;
        Waited.start();
        while (!QFileInfo::exists(Socket) && m_server.state() == QProcess::Running &&
               Waited.elapsed() < 10'000)
            QThread::msleep(20);
        if (!QFileInfo::exists(Socket)) {
            m_error = QStringLiteral("pulseaudio did not open its socket: ") +
                      QString::fromLocal8Bit(m_server.readAll());
            return;
        }
        m_address = QStringLiteral("unix:") + Socket;
    }
    TNullSoundServer(const TNullSoundServer&) = delete;
    TNullSoundServer& operator=(const TNullSoundServer&) = delete;
    ~TNullSoundServer()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    // The server's address for PULSE_SERVER; empty when it did not start, and Error says why.
    [[nodiscard]] const QString& Address() const { return m_address; }
    [[nodiscard]] const QString& Error() const { return m_error; }

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    QString m_address;
    QString m_error;
};
