/*
 * Escapes ampersands for menus; e.g. "A&B" becomes "A&&B".
 */
#include "MenuLabel.h"

std::string MenuLabel(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}
