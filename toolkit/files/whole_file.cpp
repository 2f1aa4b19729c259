// SPDX-License-Identifier: GPL-3.0-or-later
#include "whole_file.h"
#include "whole_file_fault.h"

#include <QIODevice>
#include <QSaveFile>

#include <cerrno>

namespace {

const TWriteFault* ActiveFault = nullptr;

// The system's reason why File did not take a write or a flush whole. A disk that fills up
// takes part of a write without a word (Qt then says "Unknown error"); writing out what is
// still buffered meets the error itself, with its reason. Fallback when nothing says.
QString WriteFailureReason(QSaveFile& File, int Fallback)
{
    const bool Said = File.error() != QFileDevice::NoError;
    const QString First = File.errorString();
    File.unsetError();
    if (!File.flush() && File.error() != QFileDevice::NoError)
        return File.errorString();
    return Said ? First : qt_error_string(Fallback);
}

// Forwards every write to the file, and notes the first one the file did not take whole,
// with the system's reason. Write-only and sequential: what is written cannot be read back.
class TWholeWriteDevice final : public QIODevice {
public:
    explicit TWholeWriteDevice(QSaveFile& File) : m_file(File)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    [[nodiscard]] bool isSequential() const override { return true; }
    // Set when a write was not taken whole: why.
    [[nodiscard]] const QString& Shortfall() const { return m_shortfall; }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* Data, qint64 Length) override
    {
        // After a shortfall nothing more goes in: the file is lost anyway, and a later write
        // that happens to fit must not hide the gap.
        if (!m_shortfall.isEmpty())
            return -1;
        if (ActiveFault && ActiveFault->Step == TWriteFault::TStep::ShortWrite &&
            m_taken + Length > ActiveFault->AtByte) {
            const qint64 Taken = m_file.write(Data, qMax<qint64>(0, ActiveFault->AtByte - m_taken));
            m_taken += qMax<qint64>(0, Taken);
            return Fail(qt_error_string(ENOSPC), Taken);
        }
        qint64 Taken = m_file.write(Data, Length);
        // Taken in part: the rest once more, which either goes in (space came free) or meets
        // the error with its reason.
        while (Taken > 0 && Taken < Length) {
            const qint64 More = m_file.write(Data + Taken, Length - Taken);
            if (More <= 0)
                break;
            Taken += More;
        }
        if (Taken == Length) {
            m_taken += Taken;
            return Taken;
        }
        return Fail(WriteFailureReason(m_file, EIO), Taken);
    }

private:
    qint64 Fail(const QString& Reason, qint64 Taken)
    {
        m_shortfall = Reason;
        setErrorString(Reason);
        return Taken > 0 ? Taken : -1;
    }

    QSaveFile& m_file;
    qint64 m_taken = 0;
    QString m_shortfall;
};

} // namespace

TScopedWriteFault::TScopedWriteFault(const TWriteFault& Fault) : m_fault(Fault)
{
    ActiveFault = &m_fault;
}

TScopedWriteFault::~TScopedWriteFault()
{
    ActiveFault = nullptr;
}

bool WriteWholeFile(const QString& FileName, const TWriteBody& Body, QString& Error)
{
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly)) {
        Error = File.errorString();
        return false;
    }
    TWholeWriteDevice Device(File);
    QString BodyError;
    const bool Written = Body(Device, BodyError);
    // A shortfall first: a writer that drops what was not taken may still report success,
    // and one that notices says less than the file does.
    if (!Device.Shortfall().isEmpty() || !Written) {
        Error = !Device.Shortfall().isEmpty() ? Device.Shortfall()
                : !BodyError.isEmpty()        ? BodyError
                                              : qt_error_string(EIO);
        File.cancelWriting();
        return false;
    }
    // The buffered rest: commit() would close the file without looking at how that went.
    const bool FlushFails = ActiveFault && ActiveFault->Step == TWriteFault::TStep::Flush;
    if (FlushFails || !File.flush() || File.error() != QFileDevice::NoError) {
        Error = FlushFails ? qt_error_string(ENOSPC) : WriteFailureReason(File, EIO);
        File.cancelWriting();
        return false;
    }
    if (ActiveFault && ActiveFault->Step == TWriteFault::TStep::Commit) {
        File.cancelWriting();
        Error = qt_error_string(EACCES);
        return false;
    }
    if (!File.commit()) {
        Error = File.error() != QFileDevice::NoError ? File.errorString() : qt_error_string(EIO);
        return false;
    }
    return true;
}
