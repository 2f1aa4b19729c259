// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_form.h"

// What uic's code includes, here before it, so that none of it is read inside the stand-ins'
// namespace below.
#include "tchart.h"
#include "tspinedit.h"

#include <QAnyStringView>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace StoredForm {

// Stands in for each widget uic's setupUi makes and sets: the names it calls are found here
// before Qt's, and what they are told is noted. Only what this form's description asks for is
// here; what would show the window is not needed and does nothing.
class QWidget {
public:
    explicit QWidget(QWidget* Parent = nullptr)
    {
        if (Parent)
            Parent->m_children.emplace_back(this);
    }
    virtual ~QWidget() = default;
    QWidget(const QWidget&) = delete;
    QWidget& operator=(const QWidget&) = delete;

    [[nodiscard]] QString objectName() const { return m_name; }
    void setObjectName(QAnyStringView Name) { m_name = Name.toString(); }
    void setGeometry(const QRect& Geometry) { m_geometry = Geometry; }
    void setFont(const QFont& Font) { m_font = Font; }
    void setProperty(const char* Name, const QVariant& Value)
    {
        m_properties.emplace_back(QString::fromLatin1(Name), Value);
    }
    void resize(int, int) {}
    void setWindowTitle(const QString&) {}
    void setAutoFillBackground(bool) {}
    void setAccessibleName(const QString&) {}
    static void setTabOrder(QWidget*, QWidget*) {}

    [[nodiscard]] const QRect& Geometry() const { return m_geometry; }
    [[nodiscard]] const QFont& Font() const { return m_font; }
    // The properties set, in the description's order.
    [[nodiscard]] const std::vector<std::pair<QString, QVariant>>& Properties() const
    {
        return m_properties;
    }

private:
    QString m_name;
    QRect m_geometry;
    QFont m_font;
    std::vector<std::pair<QString, QVariant>> m_properties;
    std::vector<std::unique_ptr<QWidget>> m_children; // uic's code makes them with new
};

class TChart final : public QWidget {
public:
    using QWidget::QWidget;
};

class TSpinEdit final : public QWidget {
public:
    using QWidget::QWidget;
};

class QPushButton final : public QWidget {
public:
    using QWidget::QWidget;
    void setAutoDefault(bool) {}
    void setText(const QString&) {}
};

struct QMetaObject {
    static void connectSlotsByName(QWidget*) {}
};

#include "ui_tform1.h"

// The form as the description sets it up, on the stand-ins.
struct TNotedForm {
    TNotedForm() { Widgets.setupUi(&Form); }

    QWidget Form;
    Ui::TForm1 Widgets;
};

} // namespace StoredForm

namespace {

// The form's stored pixel size of its font, which uic does not apply (TForm1 does).
int StoredPixelSize(const StoredForm::QWidget& Form)
{
    for (const auto& [Name, Value] : Form.Properties())
        if (Name == u"FontPixelSize")
            return Value.toInt();
    return 0;
}

} // namespace

TStoredChart StoredChart()
{
    const StoredForm::TNotedForm Noted;
    const StoredForm::QWidget& Chart = *Noted.Widgets.Chart1;
    TStoredChart Stored;
    for (const auto& [Name, Value] : Chart.Properties())
        (void)SetStoredSetting(Stored.Settings, Name, Value);
    Stored.Size = Chart.Geometry().size();
    Stored.Font = QGuiApplication::font();
    Stored.Font.setFamilies(Noted.Form.Font().families());
    Stored.Font.setPixelSize(StoredPixelSize(Noted.Form));
    return Stored;
}

QSize StoredChartSize()
{
    const StoredForm::TNotedForm Noted;
    return Noted.Widgets.Chart1->Geometry().size();
}
