#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "WindingDesign.h"

namespace designer {

// A plain-text design sheet for printing, in Spanish: labelled values with
// their units, the winding table and the results every designer has.
class DesignSheet {
  public:
    void line(std::string_view text = {});
    // A label, then the value in the free form at column 35, then its unit.
    void value(std::string_view label, float v, std::string_view unit);
    // The title, the design name and how the core section was found.
    void header(std::string_view title, const WindingDesign& d, bool balanced);
    // B, Ph, Di and Fr; then, apart, the two prices.
    void commonInputs(const WindingDesign& d);
    void prices(const WindingDesign& d);
    // One row per winding: rows 1 and 2 always, the others when they have turns.
    void windingTable(const WindingDesign& d, const std::function<std::string(int)>& rowName);
    // Currents, power, weights, areas, core, cost and losses.
    void results(const WindingDesign& d);

    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

} // namespace designer
