// A list view whose custom drawing is driven by virtual hooks, and its
// colour-swatch variant: the "Color" column shows each row's colour.
#pragma once

#include "afxwin.h"

#include <commctrl.h>

class CCustomListCtrl : public CWnd {
public:
    // The hooks' "no colour": the list's own.
    static constexpr COLORREF kDefaultColor = CLR_DEFAULT;

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    // The list as a whole: true from the pre-paint hook skips the default drawing.
    virtual bool OnListPrePaint(NMLVCUSTOMDRAW*) { return false; }
    virtual void OnListPostPaint(NMLVCUSTOMDRAW*) {}

    // An item (row), asked in this order at its pre-paint stage.
    virtual bool WantItemPostPaint(NMLVCUSTOMDRAW*) { return false; }
    virtual bool NotifySubItems(NMLVCUSTOMDRAW*) { return false; }
    virtual COLORREF ItemTextColor(NMLVCUSTOMDRAW*) { return kDefaultColor; }
    virtual COLORREF ItemBackColor(NMLVCUSTOMDRAW*) { return kDefaultColor; }
    virtual HFONT ItemFont(NMLVCUSTOMDRAW*) { return nullptr; }
    virtual bool DrawItemItself(NMLVCUSTOMDRAW*) { return false; }   // true: drawn, skip the default
    virtual void OnItemPostPaint(NMLVCUSTOMDRAW*) {}

    // A sub-item (draw->iSubItem), the same set.
    virtual bool WantSubItemPostPaint(NMLVCUSTOMDRAW*) { return false; }
    virtual COLORREF SubItemTextColor(NMLVCUSTOMDRAW*) { return kDefaultColor; }
    virtual COLORREF SubItemBackColor(NMLVCUSTOMDRAW*) { return kDefaultColor; }
    virtual HFONT SubItemFont(NMLVCUSTOMDRAW*) { return nullptr; }
    virtual bool DrawSubItemItself(NMLVCUSTOMDRAW*) { return false; }
    virtual void OnSubItemPostPaint(NMLVCUSTOMDRAW*) {}

    bool m_askListPrePaint = false;
    bool m_notifyItems = false;
    bool m_askListPostPaint = false;
    bool m_callListPostPaint = false;

private:
    struct Stage {
        HFONT oldFont = nullptr;
        bool postPaint = false;   // the hook asked for its post-paint
    };
    LRESULT PrePaint(NMLVCUSTOMDRAW* draw, bool subItem, Stage& stage);
    void PostPaint(NMLVCUSTOMDRAW* draw, bool subItem, Stage& stage);

    Stage m_item, m_subItem;
};

class CColorList : public CCustomListCtrl {
public:
    static constexpr int kColorColumn = 2;
    CColorList() {
        m_askListPrePaint = true;
        m_notifyItems = true;
    }

protected:
    bool NotifySubItems(NMLVCUSTOMDRAW*) override { return true; }
    COLORREF SubItemBackColor(NMLVCUSTOMDRAW* draw) override;
};
