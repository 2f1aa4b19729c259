// SPDX-License-Identifier: GPL-3.0-or-later
#include "tnotice.h"

#include "accessible_attach.h"

#include <QAccessibleWidget>

namespace {

// A notification named by its text; what a screen reader speaks when it is shown.
class TNoticeAccessible final : public QAccessibleWidget {
public:
    explicit TNoticeAccessible(TNotice& Notice)
        : QAccessibleWidget(&Notice, QAccessible::Notification)
    {
    }

    [[nodiscard]] QString text(QAccessible::Text Type) const override
    {
        if (Type == QAccessible::Name)
            return static_cast<const TNotice*>(widget())->text();
        return QAccessibleWidget::text(Type);
    }
};

} // namespace

TNotice::TNotice(QWidget* Parent) : QLabel(Parent)
{
    AttachAccessible<TNotice, TNoticeAccessible>(*this);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    hide();
}

void TNotice::Announce(const QString& Text)
{
    // Hidden first: only an appearing notification is spoken.
    hide();
    setText(Text);
    show();
}
