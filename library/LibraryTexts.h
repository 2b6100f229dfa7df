// The column headings and the refusals that the symbol library's pages and
// the link-name table share: one text each, whichever window shows it.
#pragma once

#include "platform/WinTypes.h"

namespace qx_library_texts {

inline constexpr UINT kSymbolDescriptionId = 3188, kLinkageIdId = 3190, kClassNameId = 3882;
inline constexpr char kClassNameUsed[] = "Class name is already used.";
inline constexpr char kLinkageUsed[] = "Linkage ID is already being used.";

} // namespace qx_library_texts
