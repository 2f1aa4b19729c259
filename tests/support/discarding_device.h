// SPDX-License-Identifier: GPL-3.0-or-later
// A device that takes every byte written to it and keeps none: what a file costs where it goes
// is not the writer's, for the tests that measure what a writer holds.
#pragma once

#include <QIODevice>

class TDiscardingDevice final : public QIODevice {
public:
    TDiscardingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 Size) override { return Size; }
};
