// SPDX-License-Identifier: GPL-3.0-or-later
#include "exception_text.h"

#include <QCoreApplication>

#include <new>
#include <string_view>

namespace {

// The core's failures carry English texts (it has no Qt to translate with), which stand for
// what failed: those it has are said here in the user's language, with "Out of memory" for
// std::bad_alloc too.
constexpr const char* CoreMessages[] = {
    QT_TRANSLATE_NOOP("TApplication", "Range check error"),
    QT_TRANSLATE_NOOP("TApplication", "Out of memory"),
};

} // namespace

QString ExceptionMessage(const std::exception_ptr& Error)
{
    try {
        std::rethrow_exception(Error);
    } catch (const std::bad_alloc&) {
        // The library's own text ("std::bad_alloc") says nothing to a user.
        return QCoreApplication::translate("TApplication", "Out of memory");
    } catch (const std::exception& Exception) {
        const std::string_view What = Exception.what();
        for (const char* Known : CoreMessages)
            if (What == Known)
                return QCoreApplication::translate("TApplication", Known);
        return QString::fromUtf8(Exception.what());
    } catch (...) {
        return QCoreApplication::translate("TApplication", "Unknown exception");
    }
}

QString ErrorBoxText(QStringView Message)
{
    QString Text = Message.toString();
    if (!Text.isEmpty() && !Text.endsWith(u'.'))
        Text += u'.';
    return Text;
}
