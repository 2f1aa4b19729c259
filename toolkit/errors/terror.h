// SPDX-License-Identifier: GPL-3.0-or-later
// What failed and why, as one value: the file writer, the encoders and the exports return a
// TError where they returned a bool and filled in a message. A default TError is no failure,
// so a step reads
//   if (const TError Error = Writer.AddFrame(Frame, Delay))
//       return Error;
// The kind says what failed, for callers that act on it (a cancelled save says nothing); the
// reason says why in the words of whoever knew: the system ("No space left on device"), a
// library, or the program where neither said. The caller that knows which file or which
// option it was puts that around the reason for the user.
#pragma once

#include <QString>

#include <utility>

class TError {
public:
    enum class TKind {
        None,
        OutOfMemory, // an allocation failed, or was refused before it was tried
        Limit,       // larger than a format or the system allows
        Write,       // the file or the device did not take the bytes
        Encoder,     // an encoding library failed
        Run,         // the animation run failed with its own error ("Range check error.")
        Cancelled,   // the user cancelled; nothing to tell
    };

    TError() = default;
    TError(TKind Kind, QString Reason) : m_kind(Kind), m_reason(std::move(Reason)) {}

    // "Out of memory.", the program's one text for it.
    [[nodiscard]] static TError OutOfMemory();
    [[nodiscard]] static TError Cancelled() { return {TKind::Cancelled, {}}; }

    [[nodiscard]] bool Failed() const { return m_kind != TKind::None; }
    explicit operator bool() const { return Failed(); }
    [[nodiscard]] TKind Kind() const { return m_kind; }
    [[nodiscard]] const QString& Reason() const { return m_reason; }

private:
    TKind m_kind = TKind::None;
    QString m_reason;
};
