// The texts of the grid's labels and which of them fit: neighbouring labels
// of one step must read differently, and a label that would run into the
// one drawn before it is left out.
#pragma once

#include <string>

namespace Plot {

// The label of a grid value of that step: as many digits as the step needs
// for neighbours to differ (at least four significant ones, at most 17),
// "0" for a value that is zero at the step's scale.
std::string GridLabel(double value, double step);

// Takes labels one after another along an axis (in either direction) and
// keeps those that leave at least gap pixels to the last one kept.
class LabelSpacer {
public:
    explicit LabelSpacer(int gap) : m_gap(gap) {}
    // The label covering [begin, end): true when it is to be drawn.
    bool Take(int begin, int end);

private:
    int m_gap;
    bool m_any = false;
    int m_begin = 0, m_end = 0;
};

}  // namespace Plot
