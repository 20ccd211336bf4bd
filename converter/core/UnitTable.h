#pragma once
// The shape of a unit category: for every unit, in ordinal order, its display name and the chain of
// steps that takes a value to the category's base unit and back. Every step is one 80-bit operation, in
// the order written; a chain that names a conversion function calls it (functions that check their
// argument throw EMathError with their own message).

#include <cfloat>

namespace vykset {

using Ext = long double;
static_assert(LDBL_MANT_DIG == 64, "the converter needs the x87 80-bit extended type");

using TConvFunc = Ext (*)(Ext);

enum class TStepKind : unsigned char {
    End = 0, // the chain ends here (a zero-initialised step is the end)
    Mul,     // x * K
    Div,     // x / K
    Add,     // x + K
    Sub,     // x - K
    SubFrom, // K - x
    DivInto, // K / x
    Call,    // Fn(x)
};

struct TStep
{
    TStepKind Kind = TStepKind::End;
    Ext K = 0;
    TConvFunc Fn = nullptr;
};

constexpr TStep Mul(Ext k) { return {TStepKind::Mul, k, nullptr}; }
constexpr TStep Div(Ext k) { return {TStepKind::Div, k, nullptr}; }
constexpr TStep Add(Ext k) { return {TStepKind::Add, k, nullptr}; }
constexpr TStep Sub(Ext k) { return {TStepKind::Sub, k, nullptr}; }
constexpr TStep SubFrom(Ext k) { return {TStepKind::SubFrom, k, nullptr}; }
constexpr TStep DivInto(Ext k) { return {TStepKind::DivInto, k, nullptr}; }
constexpr TStep Call(TConvFunc fn) { return {TStepKind::Call, 0, fn}; }

constexpr int kMaxSteps = 12;

// One unit. A unit whose two chains are both empty passes the value unchanged (the base unit).
struct TUnitDef
{
    const char16_t *Name;
    TStep ToBase[kMaxSteps];
    TStep FromBase[kMaxSteps];
};

struct TUnitTable
{
    const TUnitDef *Units;
    int Count;
};

// Applies a chain to x, step by step, every intermediate value an 80-bit float.
inline Ext RunChain(const TStep *steps, Ext x)
{
    for (int i = 0; i < kMaxSteps && steps[i].Kind != TStepKind::End; ++i) {
        const TStep &s = steps[i];
        switch (s.Kind) {
        case TStepKind::Mul: x = x * s.K; break;
        case TStepKind::Div: x = x / s.K; break;
        case TStepKind::Add: x = x + s.K; break;
        case TStepKind::Sub: x = x - s.K; break;
        case TStepKind::SubFrom: x = s.K - x; break;
        case TStepKind::DivInto: x = s.K / x; break;
        case TStepKind::Call: x = s.Fn(x); break;
        case TStepKind::End: break;
        }
    }
    return x;
}

} // namespace vykset
