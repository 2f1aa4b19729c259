// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's settings as a form or the view control sets them: a set that changes nothing
// does nothing, and values are kept within what the chart can draw.
#include "chart_test_support.h"
#include "paint_counter.h"

#include <QApplication>
#include <QMetaProperty>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace chart_test;

namespace {

struct TSetter {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* Name;
    // Takes no value: each call sets the same one, so that a second call changes nothing.
    std::function<void(TChart&)> Set;
};

// Each changes the form's chart (MakeChart) to something else.
const std::vector<TSetter>& Setters()
{
    // Built once, on the first call. Each value here has to differ from what MakeChart sets; if
    // one became equal, its first set would ask for no paint and the test would fail.
    static const std::vector<TSetter> List = {
        {"TitleText", [](TChart& C) { C.SetTitleText(QStringLiteral("Other")); }},
        {"BackWallColor", [](TChart& C) { C.SetBackWallColor(Qt::yellow); }},
        {"BackWallClear", [](TChart& C) { C.SetBackWallClear(false); }},
        {"LeftAxisAutomatic", [](TChart& C) { C.SetLeftAxisAutomatic(true); }},
        {"LeftAxisAutomaticMaximum", [](TChart& C) { C.SetLeftAxisAutomaticMaximum(true); }},
        {"LeftAxisAutomaticMinimum", [](TChart& C) { C.SetLeftAxisAutomaticMinimum(true); }},
        {"LeftAxisMaximum", [](TChart& C) { C.SetLeftAxisMaximum(40); }},
        {"LeftAxisMinimum", [](TChart& C) { C.SetLeftAxisMinimum(-5); }},
        {"View3D", [](TChart& C) { C.SetView3D(false); }},
        {"Chart3DPercent", [](TChart& C) { C.SetChart3DPercent(40); }},
        {"Orthogonal", [](TChart& C) { C.SetOrthogonal(true); }},
        {"Elevation", [](TChart& C) { C.SetElevation(330); }},
        {"Rotation", [](TChart& C) { C.SetRotation(330); }},
        {"Perspective", [](TChart& C) { C.SetPerspective(40); }},
        {"Zoom", [](TChart& C) { C.SetZoom(70); }},
        {"HorizOffset", [](TChart& C) { C.SetHorizOffset(30); }},
        {"VertOffset", [](TChart& C) { C.SetVertOffset(-20); }},
    };
    return List;
}

// GoogleTest finds this function through the namespace of TSetter and uses it to print the
// parameter in messages. Without it, the raw bytes of the struct would be printed.
void PrintTo(const TSetter& Setter, std::ostream* Out)
{
    *Out << Setter.Name;
}

class TSettingsSetter : public ::testing::TestWithParam<TSetter> {};

TEST_P(TSettingsSetter, ASetThatChangesNothingAsksForNoPaint)
{
    const TSetter& Setter = GetParam();
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    TPaintCounter Counter;
    Chart->installEventFilter(&Counter);
    Chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Chart.get()));
    // Taken before the first set, to prove below that the setter does something. Otherwise the
    // zero paints of the second set would prove nothing.
    const TChartSettings Before = Chart->Settings();

    // The first set makes a real change and has to lead to exactly one paint. The second passes
    // the same value and must lead to none and leave the settings as they were.
    EXPECT_EQ(PaintsDuring(Counter, [&] { Setter.Set(*Chart); }), 1);
    EXPECT_NE(Chart->Settings(), Before) << "the setter must change the chart";
    const TChartSettings Changed = Chart->Settings();
    EXPECT_EQ(PaintsDuring(Counter, [&] { Setter.Set(*Chart); }), 0);
    EXPECT_EQ(Chart->Settings(), Changed);
}

INSTANTIATE_TEST_SUITE_P(Settings, TSettingsSetter, ::testing::ValuesIn(Setters()),
                         [](const ::testing::TestParamInfo<TSetter>& Info) {
                             return std::string(Info.param.Name);
                         });

TEST(Settings, ValuesAreKeptWithinWhatTheChartDraws)
{
    struct TCase {
        const char* Name;
        std::function<void(TChart&, int)> Set;
        std::function<int(const TChart&)> Get;
        // Given goes into the setter and Kept is what the getter must return. The two are equal
        // where the value is already within bounds.
        int Given;
        int Kept;
    };
    // Each setting is a pair of lambdas with a common shape, so that one loop can run cases for
    // different settings.
    const auto Zoom = [](TChart& C, int V) { C.SetZoom(V); };
    const auto ZoomOf = [](const TChart& C) { return C.Zoom(); };
    const auto Depth = [](TChart& C, int V) { C.SetChart3DPercent(V); };
    const auto DepthOf = [](const TChart& C) { return C.Chart3DPercent(); };
    const auto Perspective = [](TChart& C, int V) { C.SetPerspective(V); };
    const auto PerspectiveOf = [](const TChart& C) { return C.Perspective(); };
    // Values beyond a bound are moved to that bound, not refused: a depth of 150 becomes 100 and
    // -5 becomes 0. Perspective is tried one step outside each end, with 101 and -1.
    const std::vector<TCase> Cases = {
        {"zoom within", Zoom, ZoomOf, 60, 60},
        {"zoom in, cut to the plot area", Zoom, ZoomOf, 300, 300},
        {"zoom beyond the deepest", Zoom, ZoomOf, 1000, TView3DSettings::MaxZoom},
        {"zoom to nothing", Zoom, ZoomOf, 0, TView3DSettings::MinZoom},
        {"depth within", Depth, DepthOf, 40, 40},
        {"depth above 100", Depth, DepthOf, 150, 100},
        {"negative depth", Depth, DepthOf, -5, 0},
        {"perspective above 100", Perspective, PerspectiveOf, 101, 100},
        {"negative perspective", Perspective, PerspectiveOf, -1, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each case starts from a new chart, so that a value left by the case before cannot pass
        // for a result.
        TChart Chart;
        Case.Set(Chart, Case.Given);
        EXPECT_EQ(Case.Get(Chart), Case.Kept);
    }
}

TEST(StoredSettings, EveryPropertyOfTheChartIsASettingByItsName)
{
    // Each property the form description may set on the chart, set by name on plain settings
    // and through the widget, gives the same settings: one of them cannot miss a property.
    const QMetaObject& Meta = TChart::staticMetaObject;
    // Guards against a loop that checks next to nothing. Starting at propertyOffset leaves out the
    // properties inherited from the base classes, which are not chart settings.
    ASSERT_GT(Meta.propertyCount() - Meta.propertyOffset(), 10);
    for (int I = Meta.propertyOffset(); I < Meta.propertyCount(); ++I) {
        const QMetaProperty Property = Meta.property(I);
        SCOPED_TRACE(Property.name());
        TChart Chart;
        // Copied before anything is written, so that both sides start from the same defaults and
        // can differ only by the property under test.
        TChartSettings Settings = Chart.Settings();
        // A value unlike the default, of the property's type.
        QVariant Value;
        // The new value is worked out from the current one where the type allows it: a bool is
        // flipped and a number is moved. It then differs from the default without a table of
        // defaults to keep up.
        switch (Property.metaType().id()) {
        case QMetaType::Bool:
            Value = !Property.read(&Chart).toBool();
            break;
        case QMetaType::Int:
            Value = Property.read(&Chart).toInt() + 7;
            break;
        case QMetaType::Double:
            Value = Property.read(&Chart).toDouble() + 2.5;
            break;
        case QMetaType::QColor:
            Value = QColor(Qt::darkCyan);
            break;
        default:
            // Other types are given a string. A property that cannot take one would fail at the
            // write below, so a new kind of property needs a case of its own here.
            Value = QStringLiteral("A title");
        }
        ASSERT_TRUE(Property.write(&Chart, Value));
        ASSERT_TRUE(SetStoredSetting(Settings, QString::fromLatin1(Property.name()), Value));
        // If either way missed the property, that side would still hold the default and the two
        // would differ. Both also have to bound a number in the same way.
        EXPECT_TRUE(Settings == Chart.Settings());
    }
    TChartSettings Settings;
    // An unknown name is reported by the return value.
    EXPECT_FALSE(SetStoredSetting(Settings, u"NoSuchSetting", 1));
}

} // namespace
