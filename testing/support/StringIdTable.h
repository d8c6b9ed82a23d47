#pragma once
// Tests that hold a program's header of string numbers against its resources: a table of each
// name with its number and the text its users expect, checked against the loaded strings and
// against the header's own text (every name of the header in the table and the other way round,
// no number written twice).

#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>

namespace win::test {

struct NamedString
{
    const char* name;
    unsigned id;
    const char* text;
};

// A row of the table: the constant's name as written, its value and the string's text.
#define ZX_NAMED_STRING(id, text)                                                                            \
    ::win::test::NamedString                                                                                 \
    {                                                                                                        \
#id, id, text                                                                                        \
    }

inline void ExpectStringsAre(HMODULE module, std::span<const NamedString> table)
{
    for (const NamedString& named : table)
        EXPECT_EQ(LoadStringView(module, named.id).value_or("(missing)"), std::string(named.text))
            << named.name << " (" << named.id << ")";
}

// Every "constexpr <type> <name> = <number>;" of the header names a row of the table, every row a
// constant of the header, and no number stands there twice.
inline void ExpectHeaderIsTheTable(const std::string& path, const std::string& type,
                                   std::span<const NamedString> table)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    const std::regex definition("constexpr\\s+" + type + "\\s+(\\w+)\\s*=\\s*(\\w+)\\s*;");
    std::set<std::string> defined, tabled;
    std::map<std::string, std::string> numbers; // number -> the name that writes it
    for (auto it = std::sregex_iterator(source.begin(), source.end(), definition);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1].str(), value = (*it)[2].str();
        defined.insert(name);
        auto [at, fresh] = numbers.emplace(value, name);
        EXPECT_TRUE(fresh) << value << " is both " << at->second << " and " << name;
    }
    EXPECT_FALSE(defined.empty()) << path;
    for (const NamedString& named : table)
        EXPECT_TRUE(tabled.insert(named.name).second) << named.name << " twice in the table";
    EXPECT_EQ(defined, tabled);
}

} // namespace win::test
