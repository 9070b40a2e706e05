// The names of message ids and item codes against the data: every name of
// coremsg/MessageTable.inc and core/expressions/FunctionCodes.inc with its
// number and text, and every language name of the built-in name table.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "CoreTestSupport.h"
#include "TestData.h"
#include "expressions/ExpressionItem.h"
#include "expressions/ExpressionType.h"

namespace {

using namespace ZEL_CORE_NS;

struct Named {
    unsigned number;
    std::string text;
};

// "name number rest of the line" rows of a data file, by name.
std::map<std::string, Named> DataRows(const char* file) {
    std::map<std::string, Named> rows;
    for (const std::string& line : zeltest::DataLines(file)) {
        std::istringstream in(line);
        std::string name;
        Named row;
        in >> name >> row.number;
        std::getline(in >> std::ws, row.text);
        rows[name] = row;
    }
    return rows;
}

TEST(NamesTest, EveryMessageNameHasItsIdAndText) {
    const std::map<std::string, Named> data = DataRows("message_ids.txt");
    std::map<std::string, Named> table;
#define ZEL_MESSAGE(name, id, text) table[#name] = Named{name, text};
#include "MessageTable.inc"
#undef ZEL_MESSAGE
    ASSERT_EQ(table.size(), data.size());
    for (const auto& [name, row] : data) {
        SCOPED_TRACE(name);
        ASSERT_EQ(table.count(name), 1u);
        EXPECT_EQ(table[name].number, row.number);
        EXPECT_EQ(table[name].text, row.text);
        // What the library loads for the id (its string table on Windows).
        EXPECT_EQ(std::string(CAdvString(row.number).GetString()), row.text);
    }
}

TEST(NamesTest, EveryItemCodeNameHasItsCodeAndLanguageNames) {
    const std::map<std::string, Named> data = DataRows("function_codes.txt");
    std::map<std::string, unsigned> codes = {
        {"etVarX", etVarX},   {"etVarT", etVarT},     {"etVarZ", etVarZ},   {"etVarN", etVarN},
        {"etVarM", etVarM},   {"etVarK", etVarK},     {"etIntX", etIntX},   {"etIntT", etIntT},
        {"etIntZ", etIntZ},   {"etDerX", etDerX},     {"etDerT", etDerT},   {"etDerZ", etDerZ},
        {"etProdN", etProdN}, {"etProdM", etProdM},   {"etProdK", etProdK}, {"etSumN", etSumN},
        {"etSumM", etSumM},   {"etSumK", etSumK},     {"etInfinity", etInfinity},
    };
#define ZEL_FUNCTION_CODE(name, code) codes[#name] = name;
#include "expressions/FunctionCodes.inc"
#undef ZEL_FUNCTION_CODE
    ASSERT_EQ(codes.size(), data.size());

    std::map<std::string, int> builtins;   // the table's literal names (registers aside)
    for (const BuiltinName& entry : BuiltinNameTable)
        if (!(entry.type >= etRegisterFirst && entry.type <= etRegisterLast)) builtins[entry.name] = entry.type;

    std::set<std::string> listed;
    for (const auto& [name, row] : data) {
        SCOPED_TRACE(name);
        ASSERT_EQ(codes.count(name), 1u);
        EXPECT_EQ(codes[name], row.number);
        std::istringstream words(row.text);
        std::string word;
        while (words >> word) {
            listed.insert(word);
            ASSERT_EQ(builtins.count(word), 1u) << word;
            EXPECT_EQ(builtins[word], static_cast<int>(row.number)) << word;
        }
    }
    EXPECT_EQ(listed.size(), builtins.size());
}

}  // namespace
