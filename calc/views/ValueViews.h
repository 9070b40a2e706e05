// Views of one value in one representation code: ValueView (read only, the
// result), RegisterView (the editable current register) and the menu
// button beside a view that chooses its code.
#pragma once

#include "DragEdit.h"
#include "OwnerDrawButton.h"

#include "APCore.h"

class Persistent;

class ValueView : public CDragEdit {
public:
    ValueView(const Persistent& settings, int* code) : m_settings(settings), m_pCode(code) {}

    virtual const LOGFONTA& GetLogFont() const;
    void SetValue(const APCore::Value& value, int* code = nullptr);
    void SetRepresentation(int code);
    virtual void Refresh();
    void UpdateFont(bool repaint);
    APCore::Value GetValue() const { return m_value; }
    int* CodePtr() const { return m_pCode; }
    // True while the view writes its own text (its change notices are no edit).
    bool IsWriting() const { return m_writing; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    const Persistent& m_settings;   // the fonts and the digit grouping
    APCore::Value m_value;
    int* m_pCode;
    CFont m_font;
    bool m_writing = false;
};

class RegisterView : public ValueView {
public:
    using ValueView::ValueView;
    const LOGFONTA& GetLogFont() const override;
    // The caret after the last character, without taking the focus.
    void CaretToEndQuietly();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_index = 0;
};

// A dialog told when its representation menu opens and closes.
class DialogWithValueRepresentMenuBtn {
public:
    virtual void BeforeRepresentMenu() {}
    virtual void AfterRepresentMenu() {}

protected:
    ~DialogWithValueRepresentMenuBtn() = default;
};

class ValueRepresentMenuBtn : public CMenuButton {
public:
    // The settings learn which code the representation menu is open for.
    ValueRepresentMenuBtn(Persistent& settings, ValueView* view, int* code)
        : m_settings(settings), m_pSingle(view), m_pCode(code) {}
    ValueRepresentMenuBtn(Persistent& settings, ValueView** views, int count, int* code)
        : m_settings(settings), m_pViews(views), m_count(count), m_pCode(code) {}

    BOOL Attach(UINT id, CWnd* parent);
    void SetCodePtr(int* code);
    void UpdateCaption();
    int OnClicked() override;
    // The font given is narrowed for a caption wider than the button.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FitCaption();

    Persistent& m_settings;
    HFONT m_givenFont = nullptr;   // not owned
    CFont m_fittedFont;
    ValueView** m_pViews = nullptr;
    int m_count = 0;
    ValueView* m_pSingle = nullptr;
    int* m_pCode;
};

// A representation button that tells its dialog before and after its menu.
class ValueRepresentMenuBtnEx : public ValueRepresentMenuBtn {
public:
    ValueRepresentMenuBtnEx(Persistent& settings, DialogWithValueRepresentMenuBtn* owner, ValueView** views, int count,
                            int* code)
        : ValueRepresentMenuBtn(settings, views, count, code), m_pOwner(owner) {}
    int OnClicked() override;

private:
    DialogWithValueRepresentMenuBtn* m_pOwner;
};
