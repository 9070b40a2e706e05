// Values from automation variants and safe arrays, and back.
#include "Values.h"
#include "variant/SafeArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using DblCore::GetAsVARIANT;
using DblCore::Value;
using DblCore::ValueFromVariant;

namespace {

// Builds a VARIANT cleared by VariantInit with only its type tag set; callers fill the matching
// union member themselves, and nothing here calls VariantClear, so a BSTR put into it must be
// freed by the test.
VARIANT Var(VARTYPE vt) {
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    return v;
}

// Owns a one-dimensional safe array of some element type.
class Array {
public:
    // With count 3 and lowerBound 1 the valid indexes are 1, 2 and 3, which is why the doubles
    // test puts its elements at 1 to 3.
    Array(VARTYPE type, long count, long lowerBound = 0) {
        SAFEARRAYBOUND bound = {static_cast<ULONG>(count), lowerBound};
        m_array = SafeArrayCreate(type, 1, &bound);
    }
    // For VT_VARIANT arrays SafeArrayDestroy also clears every contained VARIANT, which is why the
    // self-holding test empties its entry first.
    ~Array() { SafeArrayDestroy(m_array); }
    // SafeArrayPutElement reads as many bytes as the array's element width, so T must have that
    // width: the VT_I1 test casts to signed char and the VT_UI4 test passes unsigned values.
    template <typename T>
    void Put(long index, T value) {
        SafeArrayPutElement(m_array, &index, &value);
    }
    // For VT_VARIANT arrays the VARIANT is copied in, so an array variant put here becomes a
    // separate copy of that array.
    void PutVariant(long index, VARIANT value) { SafeArrayPutElement(m_array, &index, &value); }
    // Wraps the array pointer without copying or taking ownership, and with whatever element tag
    // is given, even one unlike the array's own type; the result must never be cleared, since the
    // destructor frees the array.
    VARIANT AsVariant(VARTYPE element) const {
        VARIANT v = Var(static_cast<VARTYPE>(VT_ARRAY | element));
        v.parray = m_array;
        return v;
    }
    SAFEARRAY* m_array;
};

// ASSERT stops the helper when the type differs, so the value is never read as the wrong kind;
// type 0 is what integer results report.
void ExpectInteger(const Value& v, std::int64_t n) {
    ASSERT_EQ(v.GetType(), 0u);
    EXPECT_EQ(v.GetInt(), n);
}

void ExpectReal(const Value& v, double x) {
    ASSERT_EQ(v.GetType(), 1u);
    EXPECT_EQ(v.m_fValue, x);
}

// Gives true only when conversion throws an Error whose text is exactly "Invalid value type";
// success or any other text gives false, and exceptions that are not Error pass through.
bool IsInvalidType(const VARIANT& v) {
    try {
        ValueFromVariant(v);
    } catch (const Error& e) {
        return std::strcmp(e, "Invalid value type") == 0;
    }
    return false;
}

}  // namespace

// Raw bits go into llVal, which overlaps the narrower union members, so only the low bytes of the
// tagged width are read: 0x80 as VT_I1 is -128 but as VT_UI1 is 128. A VT_UI8 with all bits set
// lies above the signed range and comes back as the real 18446744073709551615.0, while VT_CY 12345
// counts ten-thousandths and gives 1.2345 with double rounding.
TEST(VariantToValue, ScalarsByTypeCode) {
    struct Case {
        VARTYPE vt;
        std::int64_t bits;
        bool real;
        double expectedReal;
        std::int64_t expectedInteger;
    } cases[] = {
        {VT_I1, 0x80, false, 0, -128},
        {VT_UI1, 0x80, false, 0, 128},
        {VT_I2, 0x8000, false, 0, -32768},
        {VT_UI2, 0xFFFF, false, 0, 65535},
        {VT_BOOL, static_cast<std::uint16_t>(VARIANT_TRUE), false, 0, -1},
        {VT_BOOL, VARIANT_FALSE, false, 0, 0},
        {VT_I4, 0xFFFFFFFF, false, 0, -1},
        {VT_INT, 0x80000000, false, 0, -2147483648LL},
        {VT_UI4, 0xFFFFFFFF, false, 0, 4294967295LL},
        {VT_UINT, 0xFFFFFFFF, false, 0, 4294967295LL},
        {VT_I8, 0x123456789ALL, false, 0, 0x123456789ALL},
        {VT_UI8, INT64_MAX, false, 0, INT64_MAX},
        {VT_UI8, -1, true, 18446744073709551615.0, 0},   // beyond 2^63: the real, never negative
        {VT_CY, 12345, true, 1.2345000000000002, 0},
    };
    for (const Case& c : cases) {
        VARIANT v = Var(c.vt);
        v.llVal = c.bits;
        Value value = ValueFromVariant(v);
        SCOPED_TRACE(c.vt);
        if (c.real) ExpectReal(value, c.expectedReal);
        else ExpectInteger(value, c.expectedInteger);
    }
    // Widening keeps the float's own error: 0.1f becomes 0.10000000149011612, not 0.1.
    VARIANT single = Var(VT_R4);
    single.fltVal = 0.1f;
    ExpectReal(ValueFromVariant(single), 0.10000000149011612);
    VARIANT dbl = Var(VT_R8);
    dbl.dblVal = -2.5;
    ExpectReal(ValueFromVariant(dbl), -2.5);
}

// Text is refused even when it reads as a number, and a by-reference VT_I4 is refused although a
// by-reference VARIANT is followed.
TEST(VariantToValue, RefusesWhatIsNoNumber) {
    VARIANT text = Var(VT_BSTR);
    text.bstrVal = SysAllocString(L"5");
    EXPECT_TRUE(IsInvalidType(text));
    SysFreeString(text.bstrVal);
    const VARTYPE refused[] = {VT_EMPTY, VT_NULL, VT_DATE, VT_DISPATCH, VT_ERROR, VT_UNKNOWN, VT_DECIMAL, VT_VARIANT,
                       static_cast<VARTYPE>(VT_BYREF | VT_I4), static_cast<VARTYPE>(VT_UINT + 1)};
    for (VARTYPE vt : refused) {
        VARIANT v = Var(vt);
        // Zeroing the union leaves no stale bits behind the tag.
        v.llVal = 0;
        EXPECT_TRUE(IsInvalidType(v)) << vt;
    }
}

// The array's lower bound is dropped: array index 1 (1.5) becomes item 0 and index 3 (4.25) item
// 2.
TEST(VariantToValue, TypedArraysBecomeVectors) {
    Array doubles(VT_R8, 3, 1);
    doubles.Put(1, 1.5);
    doubles.Put(2, -2.0);
    doubles.Put(3, 4.25);
    Value v = ValueFromVariant(doubles.AsVariant(VT_R8));
    ASSERT_EQ(v.GetType(), 3u);
    ASSERT_EQ(v.GetVectorSize(), 3);
    ExpectReal(v.GetVectorItem(0), 1.5);
    ExpectReal(v.GetVectorItem(2), 4.25);

    // VT_UI4 0xFFFFFFFF stays the positive 4294967295, while VT_I1 elements keep their sign.
    Array words(VT_UI4, 2);
    words.Put(0, 0xFFFFFFFFu);
    words.Put(1, 7u);
    Value w = ValueFromVariant(words.AsVariant(VT_UI4));
    ExpectInteger(w.GetVectorItem(0), 4294967295LL);
    ExpectInteger(w.GetVectorItem(1), 7);

    Array bytes(VT_I1, 2);
    bytes.Put(0, static_cast<signed char>(-3));
    bytes.Put(1, static_cast<signed char>(100));
    Value b = ValueFromVariant(bytes.AsVariant(VT_I1));
    ExpectInteger(b.GetVectorItem(0), -3);
    ExpectInteger(b.GetVectorItem(1), 100);
}

// The VT_EMPTY entry is skipped, so four entries give three items, and the nested variant array
// becomes one vector item holding 2 and 3.
TEST(VariantToValue, VariantArraysSkipEmptyEntriesAndNest) {
    Array inner(VT_VARIANT, 2);
    VARIANT two = Var(VT_I4), three = Var(VT_I4);
    two.lVal = 2;
    three.lVal = 3;
    inner.PutVariant(0, two);
    inner.PutVariant(1, three);

    Array outer(VT_VARIANT, 4);
    VARIANT one = Var(VT_I4), half = Var(VT_R8);
    one.lVal = 1;
    half.dblVal = 2.5;
    outer.PutVariant(0, one);
    outer.PutVariant(1, half);
    outer.PutVariant(2, Var(VT_EMPTY));
    outer.PutVariant(3, inner.AsVariant(VT_VARIANT));
    Value v = ValueFromVariant(outer.AsVariant(VT_VARIANT));
    ASSERT_EQ(v.GetVectorSize(), 3);
    ExpectInteger(v.GetVectorItem(0), 1);
    ExpectReal(v.GetVectorItem(1), 2.5);
    ASSERT_EQ(v.GetVectorItem(2).GetVectorSize(), 2);
    ExpectInteger(v.GetVectorItem(2).GetVectorItem(1), 3);

    // The same array reached by reference.
    VARIANT array = outer.AsVariant(VT_VARIANT);
    VARIANT byRef = Var(VT_BYREF | VT_VARIANT);
    byRef.pvarVal = &array;
    EXPECT_EQ(ValueFromVariant(byRef).GetVectorSize(), 3);
    SAFEARRAY* arrayPointer = outer.m_array;
    VARIANT arrayByRef = Var(VT_BYREF | VT_ARRAY | VT_VARIANT);
    arrayByRef.pparray = &arrayPointer;
    EXPECT_EQ(ValueFromVariant(arrayByRef).GetVectorSize(), 3);

    // Unlike VT_EMPTY, a VT_NULL entry is not skipped: it makes the whole array fail.
    Array withNull(VT_VARIANT, 2);
    withNull.PutVariant(0, one);
    withNull.PutVariant(1, Var(VT_NULL));
    EXPECT_TRUE(IsInvalidType(withNull.AsVariant(VT_VARIANT)));
}

// The reader takes an array only as what it records itself: its element type
// and width, one dimension; and it stops at nesting that never ends.
TEST(VariantToValue, ArraysUnlikeTheirVariantAndEndlessNestingAreRefused) {
    // Each case tags an array with a type other than its own; VT_I4 read as VT_INT has the same
    // four-byte width and is still refused.
    Array bytes(VT_UI1, 16);
    Array ints(VT_I4, 4);
    SAFEARRAYBOUND bounds[2] = {{3, 0}, {4, 0}};
    SAFEARRAY* grid = SafeArrayCreate(VT_I4, 2, bounds);
    VARIANT twoDimensions = Var(VT_ARRAY | VT_I4);
    twoDimensions.parray = grid;
    const struct Case {
        const char* name;
        VARIANT variant;
    } cases[] = {
        {"bytes read as doubles", bytes.AsVariant(VT_R8)},
        {"bytes read as variants", bytes.AsVariant(VT_VARIANT)},
        {"same width, other type", ints.AsVariant(VT_INT)},
        {"two dimensions", twoDimensions},
    };
    for (const Case& c : cases) EXPECT_TRUE(IsInvalidType(c.variant)) << c.name;
    // A count of zero shows the refusals left the data unlocked; a locked array could not be
    // destroyed.
    EXPECT_EQ(bytes.m_array->cLocks, 0u);
    SafeArrayDestroy(grid);

    // A variant that refers to itself never ends, so conversion must stop with the type error
    // instead of following it forever.
    VARIANT self = Var(VT_BYREF | VT_VARIANT);
    self.pvarVal = &self;
    EXPECT_TRUE(IsInvalidType(self));

    Array holdsItself(VT_VARIANT, 1);
    // PutVariant copies, so the entry first holds a separate array; that copy is destroyed before
    // its pointer is overwritten, so it does not leak.
    holdsItself.PutVariant(0, holdsItself.AsVariant(VT_VARIANT));   // a copy of the array, so:
    VARIANT* entries = nullptr;
    SafeArrayAccessData(holdsItself.m_array, reinterpret_cast<void**>(&entries));
    SafeArrayDestroy(entries[0].parray);
    entries[0].parray = holdsItself.m_array;   // the entry is the array itself
    SafeArrayUnaccessData(holdsItself.m_array);
    EXPECT_TRUE(IsInvalidType(holdsItself.AsVariant(VT_VARIANT)));
    EXPECT_EQ(holdsItself.m_array->cLocks, 0u);
    SafeArrayAccessData(holdsItself.m_array, reinterpret_cast<void**>(&entries));
    // Emptied before the destructor runs, or destroying the array would clear this entry and
    // destroy the same array again.
    entries[0].vt = VT_EMPTY;   // not destroyed with the array
    SafeArrayUnaccessData(holdsItself.m_array);

    // A chain of references that ends is followed.
    VARIANT seven = Var(VT_I4);
    seven.lVal = 7;
    // Ten by-reference links, each pointing to the next and the last to seven, are all followed to
    // the integer 7.
    std::vector<VARIANT> chain(10, Var(VT_BYREF | VT_VARIANT));
    for (std::size_t i = 0; i < chain.size(); ++i) chain[i].pvarVal = i + 1 < chain.size() ? &chain[i + 1] : &seven;
    ExpectInteger(ValueFromVariant(chain[0]), 7);
}

// INT64_MAX still fits and stays an integer; 1 << 63 is one past it and comes back as the real
// 9223372036854775808.0.
TEST(VariantToValue, UnsignedElementsBeyondTheIntegersAreReals) {
    Array words(VT_UI8, 2);
    words.Put(0, static_cast<std::uint64_t>(INT64_MAX));
    words.Put(1, 1ULL << 63);
    const Value v = ValueFromVariant(words.AsVariant(VT_UI8));
    ExpectInteger(v.GetVectorItem(0), INT64_MAX);
    ExpectReal(v.GetVectorItem(1), 9223372036854775808.0);
}

// A null array pointer raises ComError, not the type error, while a zero-length array gives an
// empty vector.
TEST(VariantToValue, ArrayFailuresLeaveOrderly) {
    VARIANT nullArray = Var(VT_ARRAY | VT_I4);
    nullArray.parray = nullptr;
    EXPECT_THROW(ValueFromVariant(nullArray), ComError);

    Array strings(VT_BSTR, 1);
    EXPECT_TRUE(IsInvalidType(strings.AsVariant(VT_BSTR)));

    Array empty(VT_I4, 0);
    EXPECT_EQ(ValueFromVariant(empty.AsVariant(VT_I4)).GetVectorSize(), 0);

    // The data is released after a failure: the array can be destroyed.
    Array mixed(VT_VARIANT, 1);
    // A VT_DATE entry fails the array, and a lock count of zero shows its data was released.
    mixed.PutVariant(0, Var(VT_DATE));
    EXPECT_TRUE(IsInvalidType(mixed.AsVariant(VT_VARIANT)));
    EXPECT_EQ(mixed.m_array->cLocks, 0u);
}

TEST(SafeArrayAccessor, SecondAccessFails) {
    Array numbers(VT_I4, 2);
    // Declared after numbers, so it is destroyed first, before the array it wraps.
    DblCore::SafeArray accessor(numbers.m_array);
    EXPECT_EQ(accessor.GetCount(), 2);
    EXPECT_EQ(accessor.GetVartype(), VT_I4);
    accessor.AccessData();
    try {
        // The second access, made while the first is still open, must throw a ComError carrying
        // 1359.
        accessor.AccessData();
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.Error(), 1359);
    }
}

TEST(ValueToVariant, IntegersBeyond32BitsAsDoublesComplexAndVectorsRefused) {
    struct Case {
        Value value;
        VARTYPE vt;
        std::int32_t integer;
        double real;
    } cases[] = {
        {Value(2147483647LL), VT_I4, 2147483647, 0},
        {Value(-2147483647LL - 1), VT_I4, -2147483647 - 1, 0},
        {Value((1LL << 32) + 5), VT_R8, 0, 4294967301.0},
        {Value(2147483648LL), VT_R8, 0, 2147483648.0},
        {Value(6227020800LL), VT_R8, 0, 6227020800.0},   // 13!
        {Value(2.5), VT_R8, 0, 2.5},
    };
    // Values in the 32-bit range go out as VT_I4; any value past it, such as 2147483648 (one above
    // the maximum) or 4294967301, goes out as VT_R8.
    for (const Case& c : cases) {
        VARIANT v = Var(VT_EMPTY);
        GetAsVARIANT(c.value, &v);
        EXPECT_EQ(v.vt, c.vt);
        if (c.vt == VT_I4) EXPECT_EQ(v.lVal, c.integer);
        else EXPECT_EQ(v.dblVal, c.real);
    }
    Value vector;
    vector.SetType(Value::kVector);
    vector.GetVector().resize(2);
    // Both refusals throw the same text and leave the output VT_EMPTY.
    for (const Value& refused : {Value(1.0, 2.0, false), vector}) {
        VARIANT v = Var(VT_EMPTY);
        try {
            GetAsVARIANT(refused, &v);
            FAIL();
        } catch (const Error& e) {
            EXPECT_STREQ(e, "Complex numbers and vectors cannot be passed to a script");
        }
        EXPECT_EQ(v.vt, VT_EMPTY);
    }
}
