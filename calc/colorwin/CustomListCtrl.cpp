/*
 * Turns the list view's reflected custom-draw notifications into calls to the virtual hooks, and
 * builds the answer codes the list expects. OnChildNotify picks the stage. PrePaint asks the hooks
 * for colours, fonts and whether to skip the default drawing, and PostPaint restores the font and
 * calls the post-paint hook. m_item and m_subItem keep what a pre-paint stage chose until its
 * matching post-paint, so the row and sub-item stages, which nest, do not overwrite each other.
 */
#include "CustomListCtrl.h"

BOOL CCustomListCtrl::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_NOTIFY) return FALSE;
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    if (draw->nmcd.hdr.code != NM_CUSTOMDRAW) return FALSE;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: {
        LRESULT r = CDRF_DODEFAULT;
        // CDRF_DODEFAULT is zero, so each flag below only adds a request; without
        // CDRF_NOTIFYITEMDRAW the list sends no item stages at all.
        if (m_askListPrePaint && OnListPrePaint(draw)) r |= CDRF_SKIPDEFAULT;
        if (m_notifyItems) r |= CDRF_NOTIFYITEMDRAW;
        if (m_askListPostPaint) r |= CDRF_NOTIFYPOSTPAINT;
        *result = r;
        return TRUE;
    }
    case CDDS_POSTPAINT:
        // This stage arrives only if m_askListPostPaint asked for it at pre-paint;
        // m_callListPostPaint separately decides whether the hook runs.
        if (m_callListPostPaint) OnListPostPaint(draw);
        *result = CDRF_DODEFAULT;
        return TRUE;
    case CDDS_ITEMPREPAINT: *result = PrePaint(draw, false, m_item); return TRUE;
    case CDDS_ITEMPOSTPAINT: PostPaint(draw, false, m_item); *result = CDRF_DODEFAULT; return TRUE;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: *result = PrePaint(draw, true, m_subItem); return TRUE;
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM: PostPaint(draw, true, m_subItem); *result = CDRF_DODEFAULT; return TRUE;
    default: return FALSE;
    }
}

LRESULT CCustomListCtrl::PrePaint(NMLVCUSTOMDRAW* draw, bool subItem, Stage& stage) {
    LRESULT r = CDRF_DODEFAULT;
    stage.postPaint = subItem ? WantSubItemPostPaint(draw) : WantItemPostPaint(draw);
    if (stage.postPaint) r |= CDRF_NOTIFYPOSTPAINT;
    // CDRF_NOTIFYITEMDRAW and CDRF_NOTIFYSUBITEMDRAW are one bit.
    const bool subItems = !subItem && NotifySubItems(draw);
    // At an item stage this bit requests the sub-item stages of the row; at a sub-item stage it
    // stays clear.
    if (subItems || (!subItem && m_notifyItems)) r |= CDRF_NOTIFYSUBITEMDRAW;
    const COLORREF text = subItem ? SubItemTextColor(draw) : ItemTextColor(draw);
    if (text != kDefaultColor) draw->clrText = text;
    const COLORREF back = subItem ? SubItemBackColor(draw) : ItemBackColor(draw);
    if (back != kDefaultColor) draw->clrTextBk = back;
    stage.oldFont = nullptr;
    if (HFONT font = subItem ? SubItemFont(draw) : ItemFont(draw)) {
        stage.oldFont = static_cast<HFONT>(::SelectObject(draw->nmcd.hdc, font));
        r |= CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;   // the old font goes back at post-paint
    }
    if (subItem ? DrawSubItemItself(draw) : DrawItemItself(draw)) r |= CDRF_SKIPDEFAULT;
    return r;
}

void CCustomListCtrl::PostPaint(NMLVCUSTOMDRAW* draw, bool subItem, Stage& stage) {
    if (stage.oldFont) ::SelectObject(draw->nmcd.hdc, stage.oldFont);
    stage.oldFont = nullptr;
    // The font is put back first and in every case, because post-paint may have been requested
    // only for it; the hook runs only when it asked.
    if (!stage.postPaint) return;
    if (subItem)
        OnSubItemPostPaint(draw);
    else
        OnItemPostPaint(draw);
}

COLORREF CColorList::SubItemBackColor(NMLVCUSTOMDRAW* draw) {
    // The colour column's background is the row's item data taken as a COLORREF, e.g. lParam
    // 0x0000FF paints red; every other column is white.
    return draw->iSubItem == kColorColumn ? static_cast<COLORREF>(draw->nmcd.lItemlParam) : 0xFFFFFF;
}
