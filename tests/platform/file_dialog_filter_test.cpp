// The name filters the file dialog is given for a filter of the program's.
#include "platform/FileDialog.h"

#include <gtest/gtest.h>

#include <string>

TEST(FileDialogFilter, EveryNameCarriesItsPatternsInParentheses)
{
    const struct
    {
        const char* filter;
        const char* names;
    } cases[] = {
        {"Project files (*.ziv)|*.ziv||", "Project files (*.ziv)"},
        {"*.html, *.htm|*.html;*.htm||", "*.html, *.htm (*.html *.htm)"},
        {"Images|*.png; *.jpg|All files (*.*)|*.*||", "Images (*.png *.jpg);;All files (*.*)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(QxFileDialogNameFilters(c.filter)), c.names) << c.filter;
}
