/*
 * Wires each converter kind to its dialog resource, representation-code slot, main-menu command
 * and factory. A UnitConverter labels its first n rows, subclasses their edit boxes as
 * ConverterViews sharing one representation code, and records the row last typed into as the
 * source. Typing clears the other boxes and enables the Convert button. Convert reads the source
 * text, converts it to every unit and shows the results. The m_guard flag is set while the code
 * itself writes into the boxes, so those change notifications are not taken as typing.
 */
#include "UnitConverters.h"

#include "CommandIds.h"
#include "ConverterInput.h"
#include "ConverterResource.h"
#include "FactorTable.h"
#include "GraphInput.h"
#include "MainMenu.h"
#include "Persistent.h"
#include "Representation.h"
#include "UnitConversion.h"

using Converters::ConverterKind;

namespace {

// Control IDs of one unit's label and edit box; the 18 rows fit the largest converters, Length and
// Velocity.
struct UnitRow {
    int label;
    int edit;
};

// Row k is unit k; a converter uses the first n rows.
constexpr UnitRow kRows[] = {
    {IDC_UNIT_LABEL_0, IDC_UNIT_EDIT_0},   {IDC_UNIT_LABEL_1, IDC_UNIT_EDIT_1},   {IDC_UNIT_LABEL_2, IDC_UNIT_EDIT_2},
    {IDC_UNIT_LABEL_3, IDC_UNIT_EDIT_3},   {IDC_UNIT_LABEL_4, IDC_UNIT_EDIT_4},   {IDC_UNIT_LABEL_5, IDC_UNIT_EDIT_5},
    {IDC_UNIT_LABEL_6, IDC_UNIT_EDIT_6},   {IDC_UNIT_LABEL_7, IDC_UNIT_EDIT_7},   {IDC_UNIT_LABEL_8, IDC_UNIT_EDIT_8},
    {IDC_UNIT_LABEL_9, IDC_UNIT_EDIT_9},   {IDC_UNIT_LABEL_10, IDC_UNIT_EDIT_10}, {IDC_UNIT_LABEL_11, IDC_UNIT_EDIT_11},
    {IDC_UNIT_LABEL_12, IDC_UNIT_EDIT_12}, {IDC_UNIT_LABEL_13, IDC_UNIT_EDIT_13}, {IDC_UNIT_LABEL_14, IDC_UNIT_EDIT_14},
    {IDC_UNIT_LABEL_15, IDC_UNIT_EDIT_15}, {IDC_UNIT_LABEL_16, IDC_UNIT_EDIT_16}, {IDC_UNIT_LABEL_17, IDC_UNIT_EDIT_17},
};

// Gives every dialog class a plain function with one signature, so kWindows can hold it as a
// pointer.
template <typename Dialog>
std::unique_ptr<UnitConverter> Make(Persistent& settings, CWnd* parent) {
    return std::make_unique<Dialog>(settings, parent);
}

// What each converter opens, where it keeps its representation code and
// which main-menu command opens it.
struct ConverterWindow {
    ConverterKind kind;
    UINT dialog;
    // Index into settings.m_reprCodes; all views and the representation control of one converter
    // share that entry.
    ReprIndex code;
    unsigned command;
    std::unique_ptr<UnitConverter> (*make)(Persistent& settings, CWnd* parent);
};

const ConverterWindow kWindows[] = {
    {ConverterKind::Length, IDD_LENGTH_CONVERTER, kReprLenConv, ID_CONVERT_LENGTH, &Make<LengthConverter>},
    {ConverterKind::Volume, IDD_VOLUME_CONVERTER, kReprVolConv, ID_CONVERT_VOLUME, &Make<VolumeConverter>},
    {ConverterKind::Weight, IDD_WEIGHT_CONVERTER, kReprWeigConv, ID_CONVERT_WEIGHT, &Make<WeightConverter>},
    {ConverterKind::Area, IDD_AREA_CONVERTER, kReprAreaConv, ID_CONVERT_AREA, &Make<AreaConverter>},
    {ConverterKind::Velocity, IDD_VELOCITY_CONVERTER, kReprVelConv, ID_CONVERT_VELOCITY, &Make<VelocityConverter>},
    {ConverterKind::Temperature, IDD_TEMPERATURE_CONVERTER, kReprTempConv, ID_CONVERT_TEMPERATURE,
     &Make<TempConverter>},
    {ConverterKind::Data, IDD_DATA_CONVERTER, kReprDataConv, ID_CONVERT_DATA, &Make<DataConverter>},
};

const ConverterWindow& WindowOf(ConverterKind kind) {
    for (const ConverterWindow& w : kWindows)
        if (w.kind == kind) return w;
    // Not reached for the seven kinds, as each has an entry above.
    return kWindows[0];
}

// Sets a flag for its lifetime.
class ReentryGuard {
public:
    explicit ReentryGuard(bool* flag) : m_flag(flag) { *m_flag = true; }
    // The destructor also runs when Convert rethrows, so m_guard is cleared after a failed
    // conversion too.
    ~ReentryGuard() { *m_flag = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

private:
    bool* m_flag;
};

std::vector<std::unique_ptr<ConverterView>> MakeViews(const Persistent& settings, int count, int* code) {
    std::vector<std::unique_ptr<ConverterView>> views;
    // Every view gets the same code pointer, so all boxes of one converter read one shared
    // representation code.
    for (int i = 0; i < count; ++i) views.push_back(std::make_unique<ConverterView>(settings, code));
    return views;
}

std::vector<ValueView*> ViewList(const std::vector<std::unique_ptr<ConverterView>>& views) {
    std::vector<ValueView*> list;
    // Raw pointers borrowed from the unique_ptrs; the views keep ownership.
    for (const auto& v : views) list.push_back(v.get());
    return list;
}

}  // namespace

// ---- ConverterView ----------------------------------------------------------------------------

void ConverterView::Refresh() {
    // Until ShowValue runs, a box holds only typed text and Refresh leaves it alone.
    if (!m_showing) return;
    try {
        ValueView::Refresh();
    } catch (const Error&) {   // beyond what the code can show (degrees past 2^53): decimal
        SetWindowText(Representation::FormatValue(Representation::kDecimal, m_value, m_settings.m_digitGrouping));
    }
}

void ConverterView::ShowValue(const APCore::Value& value) {
    m_showing = true;
    SetValue(value);
}

// ---- UnitConverter ----------------------------------------------------------------------------

UnitConverter::UnitConverter(Persistent& settings, ConverterKind kind, CWnd* parent)
    : CDialog(WindowOf(kind).dialog, parent),
      m_settings(settings),
      m_kind(kind),
      m_count(static_cast<int>(Converters::UnitCount(kind))),
      m_views(MakeViews(settings, m_count, &settings.m_reprCodes[WindowOf(kind).code])),
      m_viewList(ViewList(m_views)),
      m_repr(settings, this, m_viewList.data(), m_count, &settings.m_reprCodes[WindowOf(kind).code]),
      m_source(m_count) {}

BOOL UnitConverter::OnInitDialog() {
    CDialog::OnInitDialog();
    const Converters::ConverterDef& def = Converters::Converter(m_kind);
    for (int i = m_count - 1; i >= 0; --i) {
        SetDlgItemText(kRows[i].label, def.units[i].name);
        m_views[i]->SubclassDlgItem(kRows[i].edit, this);
    }
    m_repr.Attach(IDC_CONVERTER_REPR, this);
    m_convert.SubclassDlgItem(IDOK, this);
    // Nothing can be converted until a box is typed into.
    m_convert.EnableWindow(FALSE);
    if (!def.storedPairs.empty()) Converters::ConverterFactors(m_kind);   // completes the table once
    return TRUE;
}

int UnitConverter::RowOfEdit(int controlId) const {
    // -1 for any other control, including edit IDs of rows past this converter's unit count.
    for (int i = 0; i < m_count; ++i)
        if (kRows[i].edit == controlId) return i;
    return -1;
}

// Typing into one box makes it the source and empties all others.
void UnitConverter::OnEditChange(int row) {
    // Clearing the other boxes below sends EN_CHANGE for each one; the guard makes those calls
    // return here.
    if (m_guard) return;
    ReentryGuard guard(&m_guard);
    for (int i = m_count - 1; i >= 0; --i) {
        m_views[i]->KeepText();
        if (i == row)
            m_source = i;
        else
            m_views[i]->SetWindowText("");
    }
    m_convert.EnableWindow(TRUE);
}

void UnitConverter::Convert() {
    // m_source starts at m_count, meaning no box has been typed into yet. A disabled button means
    // no new typing since the last conversion.
    if (m_source >= m_count || !m_convert.IsWindowEnabled()) return;
    APCore::MAPM x;
    {
        // Covers the ShowValue writes below, whose change notifications must not reset the source.
        ReentryGuard guard(&m_guard);
        // A disabled button that holds the focus leaves the keyboard nowhere.
        if (::GetFocus() == m_convert.m_hWnd)
            SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_views[0]->m_hWnd), TRUE);
        m_convert.EnableWindow(FALSE);
        std::vector<APCore::MAPM> values;
        try {
            x = Converters::ReadConverterInput(m_views[m_source]->GetWindowText().GetString());
            values = Converters::ConvertAll(m_kind, m_source, x);   // refuses what cannot be
        } catch (...) {
            m_convert.EnableWindow(TRUE);   // the typed text is still waiting
            throw;
        }
        // Length units from 15 on, the astronomical ones, leave the source box with its typed
        // text.
        const bool keepSource = Converters::KeepsSourceText(m_kind, m_source);
        // ConvertAll gives an empty vector for an out-of-range source, and then nothing is
        // written.
        for (int i = 0; i < m_count && i < static_cast<int>(values.size()); ++i) {
            if (i == m_source && keepSource) continue;
            m_views[i]->ShowValue(APCore::Value(values[i]));
        }
    }
}

void UnitConverter::OnOK() {
    ReportErrors([&] { Convert(); });
}

BOOL UnitConverter::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == EN_CHANGE) {
        const int row = RowOfEdit(LOWORD(wParam));
        if (row >= 0) OnEditChange(row);
        // Change notifications from controls that are not unit rows are also consumed here.
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT UnitConverter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP) {
        // The default handling runs first; the main-menu commands in the popup then get their
        // states.
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        UpdateMainMenuStates(m_settings, reinterpret_cast<HMENU>(wParam), false);
        return result;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// While the menu is up the views are re-formatted: their change
// notifications are not typing, and only decimal forms are offered.
void UnitConverter::BeforeRepresentMenu() {
    // AfterRepresentMenu clears both flags outright, so these two calls pair up and do not nest.
    m_guard = true;
    m_settings.m_nonDecimalBlocked = true;
}

void UnitConverter::AfterRepresentMenu() {
    m_guard = false;
    m_settings.m_nonDecimalBlocked = false;
}

std::unique_ptr<UnitConverter> MakeConverter(unsigned command, Persistent& settings, CWnd* parent) {
    for (const ConverterWindow& w : kWindows)
        if (w.command == command) return w.make(settings, parent);
    // nullptr for a command that opens no converter.
    return nullptr;
}
