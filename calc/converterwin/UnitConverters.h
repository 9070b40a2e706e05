// The seven unit-converter dialogs: the user types a number into one unit's
// box and presses "Convert"; every box then shows that quantity in its unit,
// in the converter's representation code. The arithmetic is the converters
// library's; these windows only read, show and keep the boxes apart.
#pragma once

#include <memory>
#include <vector>

#include "ConverterUnits.h"
#include "ValueViews.h"

// One unit's box. It shows its value only after a conversion: a box the user
// typed into, or one emptied by typing elsewhere, keeps its text when the
// representation changes.
class ConverterView : public ValueView {
public:
    using ValueView::ValueView;
    void Refresh() override;
    // Shows value (rounded to the view's digits) from now on.
    void ShowValue(const APCore::Value& value);
    // Leaves the box's text alone from now on.
    void KeepText() { m_showing = false; }

private:
    bool m_showing = false;
};

class UnitConverter : public CDialog, public DialogWithValueRepresentMenuBtn {
public:
    UnitConverter(Persistent& settings, Converters::ConverterKind kind, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;   // Convert: the dialog stays open
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void BeforeRepresentMenu() override;
    void AfterRepresentMenu() override;

private:
    int RowOfEdit(int controlId) const;
    void OnEditChange(int row);
    void Convert();

    Persistent& m_settings;   // the codes, and the menu's decimal-only switch
    Converters::ConverterKind m_kind;
    int m_count;
    std::vector<std::unique_ptr<ConverterView>> m_views;
    std::vector<ValueView*> m_viewList;   // unit order, for the representation button
    ValueRepresentMenuBtnEx m_repr;
    CButton m_convert;
    bool m_guard = false;                 // set while the boxes are written or the menu is up
    int m_source;                         // the row typed into last; m_count: none yet
};

class LengthConverter : public UnitConverter {
public:
    LengthConverter(Persistent& settings, CWnd* parent)
        : UnitConverter(settings, Converters::ConverterKind::Length, parent) {}
};
class VolumeConverter : public UnitConverter {
public:
    VolumeConverter(Persistent& settings, CWnd* parent)
        : UnitConverter(settings, Converters::ConverterKind::Volume, parent) {}
};
class WeightConverter : public UnitConverter {
public:
    WeightConverter(Persistent& settings, CWnd* parent)
        : UnitConverter(settings, Converters::ConverterKind::Weight, parent) {}
};
class AreaConverter : public UnitConverter {
public:
    AreaConverter(Persistent& settings, CWnd* parent)
        : UnitConverter(settings, Converters::ConverterKind::Area, parent) {}
};
class VelocityConverter : public UnitConverter {
public:
    VelocityConverter(Persistent& settings, CWnd* parent)
        : UnitConverter(settings, Converters::ConverterKind::Velocity, parent) {}
};
class TempConverter : public UnitConverter {
public:
    TempConverter(Persistent& settings, CWnd* parent)
        : UnitConverter(settings, Converters::ConverterKind::Temperature, parent) {}
};
class DataConverter : public UnitConverter {
public:
    DataConverter(Persistent& settings, CWnd* parent)
        : UnitConverter(settings, Converters::ConverterKind::Data, parent) {}
};

// The converter dialog a main-menu command opens; null for other commands.
std::unique_ptr<UnitConverter> MakeConverter(unsigned command, Persistent& settings, CWnd* parent);
