// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV file as another program reads it: libsndfile opens the saved file and finds 16-bit
// stereo PCM at 44.1 kHz holding the samples; and a device or a disk that does not take the
// bytes is an error, with the file left as it was.
#include "failing_disk.h"
#include "sonification.h"
#include "sound_module.h"
#include "wav_file.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The WAV encoder is a module, found where the build put it, not beside the test binary.
class TModulesOfTheBuild final : public testing::Environment {
public:
    void SetUp() override { SetSoundModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR)); }
};
const testing::Environment* const Modules =
    testing::AddGlobalTestEnvironment(new TModulesOfTheBuild);

std::vector<float> Tune()
{
    const double Values[] = {0, 4, 8, 12, 16, 20, 10, std::nan(""), 15, 5};
    return SonifySeries(Values, {0, 20});
}

struct TReadBackRow {
    const char* Name;
    std::vector<float> Samples;
};

void PrintTo(const TReadBackRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TWavReadBack : public ::testing::TestWithParam<TReadBackRow> {};

TEST_P(TWavReadBack, LibsndfileReadsTheSamplesBack)
{
    const std::vector<float>& Samples = GetParam().Samples;
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString FileName = Folder.filePath("sound.wav");
    const TError Error = SaveWav(FileName, Samples);
    ASSERT_FALSE(Error) << Error.Reason().toStdString();

    SF_INFO Info{};
    SNDFILE* File = sf_open(QFile::encodeName(FileName).constData(), SFM_READ, &Info);
    ASSERT_NE(File, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(Info.samplerate, 44100);
    EXPECT_EQ(Info.channels, 2);
    EXPECT_EQ(Info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(Info.frames, sf_count_t(Samples.size() / 2));
    std::vector<short> Read(Samples.size() + 2); // room to see a frame too many
    const sf_count_t Frames = sf_readf_short(File, Read.data(), sf_count_t(Read.size() / 2));
    sf_close(File);
    ASSERT_EQ(Frames, sf_count_t(Samples.size() / 2));
    for (std::size_t N = 0; N < Samples.size(); ++N) {
        // Full scale is 32767, each sample rounded to the nearest step (after a float product,
        // good to 0.002 of a step at full scale); beyond full scale the sample clips rather
        // than wrapping round.
        const double Expected = std::clamp(double(Samples[N]), -1.0, 1.0) * 32767;
        ASSERT_NEAR(Read[N], Expected, 0.502) << "sample " << N;
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, TWavReadBack,
                         ::testing::Values(TReadBackRow{"ASeries", Tune()},
                                           TReadBackRow{"BeyondFullScale",
                                                        {1.5f, -1.5f, 1, -1, 4, -4, 0.5f, 0}},
                                           TReadBackRow{"NoSound", {}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A device that takes Capacity bytes and then refuses, as a full disk does.
class TFullDevice : public QIODevice {
public:
    explicit TFullDevice(qint64 Capacity) : m_capacity(Capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 Length) override
    {
        const qint64 Taken = std::min(Length, m_capacity);
        m_capacity -= Taken;
        if (Taken < Length)
            setErrorString(QStringLiteral("No space left on device"));
        return Taken == 0 ? -1 : Taken;
    }

private:
    qint64 m_capacity;
};

TEST(WavFile, ADeviceThatDoesNotTakeEveryByteIsAWriteError)
{
    // The whole file: a 44-byte header and 4 bytes a frame.
    const qint64 Size = 44 + qint64(Tune().size()) * 2;
    for (const qint64 Capacity : {qint64(0), qint64(44), Size - 1}) {
        SCOPED_TRACE(Capacity);
        TFullDevice Device(Capacity);
        const TError Error = WriteWav(Device, Tune());
        EXPECT_EQ(Error.Kind(), TError::TKind::Write);
        EXPECT_EQ(Error.Reason(), "No space left on device");
    }
    // And the one that takes them all succeeds: the size above is the file's.
    TFullDevice Device(Size);
    const TError Error = WriteWav(Device, Tune());
    EXPECT_FALSE(Error) << Error.Reason().toStdString();
}

TEST(WavFile, AFullDiskLeavesNoFileAndSaysWhy)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString FileName = Folder.filePath("sound.wav");
    TError Error;
    {
        const TFailingDisk Disk(Folder.path(), {TDiskFault::TKind::Full, 1000});
        Error = SaveWav(FileName, Tune());
    }
    EXPECT_EQ(Error.Kind(), TError::TKind::Write);
    EXPECT_EQ(Error.Reason(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_FALSE(QFile::exists(FileName));
}

TEST(WavFile, HalfAFrameIsRefusedAndNothingWritten)
{
    QBuffer Device;
    ASSERT_TRUE(Device.open(QIODevice::WriteOnly));
    const float Samples[] = {0.1f, 0.2f, 0.3f};
    EXPECT_TRUE(WriteWav(Device, Samples).Failed());
    EXPECT_EQ(Device.size(), 0);
}

} // namespace
