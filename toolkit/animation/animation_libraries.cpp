// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_libraries.h"

#include <QString>

#include <gif_lib.h>
#include <libimagequant.h>
#include <webp/encode.h>
#include <webp/mux.h>

QStringList AnimationLibraries()
{
    // libimagequant packs its version as major * 10000 + minor * 100 + patch, libwebp as three
    // bytes.
    const int Quantiser = liq_version();
    const int WebP = WebPGetEncoderVersion();
    const int Mux = WebPGetMuxVersion();
    const auto Bytes = [](int Version) {
        return QStringLiteral("%1.%2.%3")
            .arg((Version >> 16) & 0xFF)
            .arg((Version >> 8) & 0xFF)
            .arg(Version & 0xFF);
    };
    QStringList Libraries{
        QStringLiteral("giflib %1.%2.%3").arg(GIFLIB_MAJOR).arg(GIFLIB_MINOR).arg(GIFLIB_RELEASE),
        QStringLiteral("libimagequant %1.%2.%3")
            .arg(Quantiser / 10000)
            .arg(Quantiser / 100 % 100)
            .arg(Quantiser % 100),
        QStringLiteral("libwebp %1").arg(Bytes(WebP))};
    // The animation encoder is libwebpmux, a library of its own that keeps libwebp's version.
    if (Mux != WebP)
        Libraries << QStringLiteral("libwebpmux %1").arg(Bytes(Mux));
    return Libraries;
}
