#pragma once
// The expression evaluator: arithmetic typed in school notation (":" and "x" for
// division and multiplication, |x|, n!, periodic and mixed numbers, superscript
// exponents, Roman numerals, Romanian and English function names) turned into a
// double. The table quiz, the cloned problems and the dynamic crossword's creator
// compare answers with it, so its odd corners are kept on purpose.

#include "shared/core/errors.h"

#include <QString>
#include <QStringView>

namespace zant {

// The expression text was empty: there is nothing to read.
class EmptyExpressionError : public UserError {
public:
    EmptyExpressionError() : UserError(QStringLiteral("Empty expression")) {}
};

// "mod", "div" or "cmmmc" with a second operand that truncates to 0.
class IntDivByZeroError : public MathError {
public:
    IntDivByZeroError() : MathError(QStringLiteral("Division by zero")) {}
};

// The expression is beyond what the evaluator accepts (length, nesting, repetitions).
class ExpressionLimitError : public MathError { using MathError::MathError; };

// Longest expression accepted, in UTF-16 code units.
inline constexpr int kEvalMaxLength = 1000;
// Deepest expression tree accepted (each operator or function adds a level).
inline constexpr int kEvalMaxDepth = 500;
// Most text (UTF-16 code units, summed over the tree's nodes) one evaluation reads.
inline constexpr int kEvalMaxWork = 2000000;
// Most attempts that randR makes before it gives up.
inline constexpr int kEvalMaxAttempts = 1000000;

// Evaluates an expression. Never shows a message. An unknown name, an empty operand or
// a non-canonical Roman numeral gives +INF, arithmetic faults give an infinity or NaN.
// Throws:
//  - EmptyExpressionError for an empty text (a text of blanks only gives 0);
//  - IntDivByZeroError for "mod", "div" or "cmmmc" with a second operand truncating to 0;
//  - ConvertError for a part of a periodic or mixed number that is not an integer, and for
//    "rst" of a value whose reversed digits exceed the 32-bit range;
//  - ExpressionLimitError past kEvalMaxLength, kEvalMaxDepth, kEvalMaxWork or
//    kEvalMaxAttempts.
// Random functions draw from the program-wide generator (shared/core/random.h), so setting
// its seed first repeats the draws. Re-entrant: the state lives in the call.
double EvalSt(QStringView expression);

// The help text shown next to formula boxes: 23 lines separated by a carriage return.
const QString &EvalExpHelp();

} // namespace zant
