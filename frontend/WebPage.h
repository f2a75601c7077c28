#pragma once
#include <string_view>

namespace frontend {

// The one page the browser front end serves (WebPage.html, built in).
extern const std::string_view kWebPage;

} // namespace frontend
