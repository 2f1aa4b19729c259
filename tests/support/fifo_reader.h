// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a FIFO on a thread of its own while a test writes it, as another program would. It
// opens the FIFO at once (without waiting for a writer) and reads until the writer closes, so
// it never hangs: a writer that replaced the FIFO instead of writing into it leaves it with
// nothing after the wait, and the test fails instead of blocking.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

class TFifoReader {
public:
    explicit TFifoReader(const QString& Path)
        : m_fd(::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NONBLOCK)),
          m_thread([this] { Read(); })
    {
    }
    ~TFifoReader()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TFifoReader(const TFifoReader&) = delete;
    TFifoReader& operator=(const TFifoReader&) = delete;

    // Everything read, once the writer has closed (or nothing came for a minute).
    [[nodiscard]] QByteArray Take()
    {
        m_thread.join();
        return m_read;
    }

private:
    void Read()
    {
        // Until a writer has opened it, a FIFO read without blocking has nothing, and poll
        // waits for data; after the writer closes it, read gives 0.
        pollfd Wait{m_fd, POLLIN, 0};
        char Buffer[65536];
        while (m_fd >= 0 && ::poll(&Wait, 1, 60000) > 0) {
            const ssize_t Got = ::read(m_fd, Buffer, sizeof Buffer);
            if (Got > 0)
                m_read.append(Buffer, Got);
            else if (Got == 0 || errno != EAGAIN)
                return;
        }
    }

    int m_fd;
    QByteArray m_read;
    std::thread m_thread;
};
