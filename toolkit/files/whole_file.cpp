#include "whole_file.h"
#include "whole_file_fault.h"

#include <QIODevice>
#include <QSaveFile>

#include <cerrno>

namespace {

const TWriteFault* ActiveFault = nullptr;

// Forwards every write to the file, and notes the first one the file did not take whole,
// with the file's reason. Write-only and sequential: what is written cannot be read back.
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
        qint64 Offered = Length;
        if (ActiveFault && ActiveFault->Step == TWriteFault::TStep::ShortWrite)
            Offered = qBound<qint64>(0, ActiveFault->AtByte - m_taken, Length);
        const qint64 Taken = Offered > 0 ? m_file.write(Data, Offered) : 0;
        if (Taken > 0)
            m_taken += Taken;
        if (Taken == Length)
            return Taken;
        if (Offered < Length)
            m_shortfall = qt_error_string(ENOSPC);
        else if (m_file.error() != QFileDevice::NoError)
            m_shortfall = m_file.errorString();
        else
            m_shortfall = qt_error_string(EIO);
        setErrorString(m_shortfall);
        return Taken > 0 ? Taken : -1;
    }

private:
    QSaveFile& m_file;
    qint64 m_taken = 0;
    QString m_shortfall;
};

// The file's own reason, or the system's word for Fallback when the file gives none.
QString ReasonOf(const QFileDevice& File, int Fallback)
{
    return File.error() != QFileDevice::NoError ? File.errorString() : qt_error_string(Fallback);
}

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
        Error = FlushFails ? qt_error_string(ENOSPC) : ReasonOf(File, EIO);
        File.cancelWriting();
        return false;
    }
    if (ActiveFault && ActiveFault->Step == TWriteFault::TStep::Commit) {
        File.cancelWriting();
        Error = qt_error_string(EACCES);
        return false;
    }
    if (!File.commit()) {
        Error = ReasonOf(File, EIO);
        return false;
    }
    return true;
}
