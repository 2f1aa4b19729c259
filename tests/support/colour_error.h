// SPDX-License-Identifier: GPL-3.0-or-later
// How far a decoded picture is from the one it was made of, channel by channel: for the GIF
// writer's frames, whose palette of 256 entries cannot keep every colour of a chart's edges,
// read back against the chart's own paint or against the picture handed to the writer.
#pragma once

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

// A pixel is "within the step" when each channel is off by this much or less.
inline constexpr int ChannelStep = 4;

struct TColourError {
    std::array<double, 3> Mean{};  // mean absolute error of red, green and blue
    std::array<double, 3> Shift{}; // signed mean error of red, green and blue
    double ShareWithinStep = 0;
    int WhiteMissed = 0; // white pixels of the paint that are not white in the frame
};

inline TColourError CompareColours(const QImage& Decoded, const QImage& Painted)
{
    TColourError Error;
    std::int64_t Within = 0;
    for (int Y = 0; Y < Painted.height(); ++Y)
        for (int X = 0; X < Painted.width(); ++X) {
            const QRgb P = Decoded.pixel(X, Y), Q = Painted.pixel(X, Y);
            const std::array<int, 3> Off = {qRed(P) - qRed(Q), qGreen(P) - qGreen(Q),
                                            qBlue(P) - qBlue(Q)};
            int Largest = 0;
            for (std::size_t C = 0; C < Off.size(); ++C) {
                Error.Mean[C] += std::abs(Off[C]);
                Error.Shift[C] += Off[C];
                Largest = std::max(Largest, std::abs(Off[C]));
            }
            Within += Largest <= ChannelStep ? 1 : 0;
            if (qRgb(qRed(Q), qGreen(Q), qBlue(Q)) == qRgb(255, 255, 255) &&
                qRgb(qRed(P), qGreen(P), qBlue(P)) != qRgb(255, 255, 255))
                ++Error.WhiteMissed;
        }
    const double Pixels = double(Painted.width()) * double(Painted.height());
    for (std::size_t C = 0; C < 3; ++C) {
        Error.Mean[C] /= Pixels;
        Error.Shift[C] /= Pixels;
    }
    Error.ShareWithinStep = double(Within) / Pixels;
    return Error;
}
