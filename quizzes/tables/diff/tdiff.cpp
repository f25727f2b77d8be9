/*
 * Compares two sequences and builds a list of match, add, delete and modify records with their
 * counts. Execute picks the element type and run() trims the common ends; recursiveDiff then
 * splits the remaining box where a forward and a backward search meet. addChange turns the
 * smallest boxes into records and fills in the matches skipped between them. It continues from
 * LastCompareRec, so boxes must be handled from left to right. Events are processed during a run,
 * which lets Cancel() arrive in the middle of it.
 */
#include "quizzes/tables/diff/tdiff.h"

#include "shared/core/errors.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

namespace zant::tables {

namespace {

// Marks diagonals not reached yet: the forward search keeps the larger neighbour and the backward
// one the smaller, so a marked neighbour loses to a reached one.
constexpr int32_t kFarBelow = -2147483647;
constexpr int32_t kFarAbove = 2147483647;

} // namespace

TDiff::TDiff(QObject *owner) : QObject(owner)
{
    Clear();
}

TDiff::~TDiff() = default;

void TDiff::Clear()
{
    fCompareList.clear();
    LastCompareRec = TCompareRec{};
    fDiffStats = TDiffStats{};
}

TCompareRec TDiff::Compares(int index) const
{
    // Checked while index is still signed; as size_t, -1 would turn into a huge position.
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return fCompareList[size_t(index)];
}

bool TDiff::Execute(const char16_t *pchrs1, const char16_t *pchrs2, int len1, int len2)
{
    m_integers = false;
    return run(pchrs1, pchrs2, len1, len2);
}

bool TDiff::Execute(const QString &s1, const QString &s2)
{
    // Lengths are in UTF-16 units, so a character outside the basic plane takes two positions.
    return Execute(reinterpret_cast<const char16_t *>(s1.utf16()), reinterpret_cast<const char16_t *>(s2.utf16()),
                   int(s1.size()), int(s2.size()));
}

bool TDiff::Execute(const int32_t *pints1, const int32_t *pints2, int len1, int len2)
{
    m_integers = true;
    return run(pints1, pints2, len1, len2);
}

// Lets pending events run so that a Cancel() can get through, and returns false once one has.
// Other code may run here, even another Execute, which fExecuting turns away. Without an
// application object only the flag is checked.
bool TDiff::pump()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    return !fCancelled;
}

int32_t &TDiff::fDiag(int64_t k)
{
    return fDiagBuffer.at(size_t(m_diagOffset + k));
}

int32_t &TDiff::bDiag(int64_t k)
{
    return bDiagBuffer.at(size_t(m_diagOffset + k));
}

void TDiff::initDiagArrays(int maxD, int N, int M)
{
    const int64_t m = int64_t(maxD) + 1;
    // The buffers of the run are 2 * maxD(run) + 3 long; a step's maxD never exceeds it,
    // so diagonal -m of the step sits at offset 0.
    m_diagOffset = m;
    std::fill(fDiagBuffer.begin(), fDiagBuffer.begin() + (2 * m + 1), kFarBelow);
    // Entries hold the last index of sequence 1 consumed on a diagonal k = x - y, so -1 means that
    // nothing is consumed yet. The backward search starts at the far corner, on diagonal N - M.
    fDiag(0) = -1;
    std::fill(bDiagBuffer.begin(), bDiagBuffer.begin() + (2 * m + 1), kFarAbove);
    bDiag(N - M) = N - 1;
}

template <typename T>
bool TDiff::run(const T *a, const T *b, int len1, int len2)
{
    if (fExecuting)
        return false;
    fExecuting = true;
    // Reset for each run, so a Cancel() made before the start has no effect.
    fCancelled = false;
    // Runs on every way out, exceptions included; otherwise a throw would leave fExecuting set and
    // block all later runs.
    struct Done {
        TDiff *d;
        ~Done()
        {
            d->fExecuting = false;
            d->fDiagBuffer.clear();
            d->fDiagBuffer.shrink_to_fit();
            d->bDiagBuffer.clear();
            d->bDiagBuffer.shrink_to_fit();
        }
    } done{this};
    Clear();
    len1 = std::max(0, len1);
    len2 = std::max(0, len2);
    // Taken before trimming, so the last loop knows how far the matches run. For "casa" and "masa"
    // the suffix "asa" is cut off here, one modified position is found, and that loop adds the
    // three matches.
    const int last1 = len1 - 1;
    int start1 = 0, start2 = 0;
    while (len1 > 0 && len2 > 0 && a[start1 + len1 - 1] == b[start2 + len2 - 1]) {
        --len1;
        --len2;
    }
    if (len1 != 0 || len2 != 0) {
        while (len1 > 0 && len2 > 0 && a[start1] == b[start2]) {
            ++start1;
            ++start2;
            --len1;
            --len2;
        }
        const int maxD = std::min(std::max(len1, len2), MAX_DIAGONAL);
        fCompareList.reserve(size_t(len1) + size_t(len2));
        fDiagBuffer.assign(size_t(2 * int64_t(maxD) + 3), 0);
        bDiagBuffer.assign(size_t(2 * int64_t(maxD) + 3), 0);
        recursiveDiff(a, b, start1, start2, len1, len2);
    }
    if (fCancelled) {
        Clear();
        return false;
    }
    while (LastCompareRec.oldIndex1 < last1) {
        ++LastCompareRec.oldIndex1;
        ++LastCompareRec.oldIndex2;
        LastCompareRec.Kind = TChangeKind::ckNone;
        LastCompareRec.int1 = int32_t(a[LastCompareRec.oldIndex1]);
        LastCompareRec.int2 = int32_t(b[LastCompareRec.oldIndex2]);
        fCompareList.push_back(LastCompareRec);
        ++fDiffStats.matches;
    }
    return true;
}

// Works on a box of N elements from startA and M from startB. Boxes neither begin nor end with an
// equal pair: run() trims the outer ends and each split walks over all the matches around the
// meeting point. That is why the search can begin at D = 1 and a box of one by one is a
// replacement.
template <typename T>
void TDiff::recursiveDiff(const T *A, const T *B, int startA, int startB, int N, int M)
{
    if (!pump())
        return;
    if (N == 0) {
        if (m_integers && M <= 0)
            throw MathError(QStringLiteral("oops!"));
        addChange(A, B, startA, M, TChangeKind::ckAdd);
        return;
    }
    if (M == 0) {
        addChange(A, B, startA, N, TChangeKind::ckDelete);
        return;
    }
    if (N == 1 && M == 1) {
        if (m_integers && A[startA] == B[startB])
            throw MathError(QStringLiteral("oops!"));
        // The delete goes first, so the add that follows can turn it into a modified record.
        addChange(A, B, startA, 1, TChangeKind::ckDelete);
        addChange(A, B, startA, 1, TChangeKind::ckAdd);
        return;
    }
    // The box needs at most N + M edits and the two searches share them, so max(N, M) steps are
    // enough unless the cap is lower.
    const int maxD = std::min(std::max(N, M), MAX_DIAGONAL);
    initDiagArrays(maxD, N, M);
    const int64_t delta = int64_t(N) - M;
    const T *a = A + startA;
    const T *b = B + startB;
    for (int64_t D = 1; D <= maxD; ++D) {
        if (D % 200 == 0 && !pump())
            return;
        // Forward pass.
        int64_t k = D;
        // Diagonals beyond N lie outside the box. Steps of two keep the parity of D, since each
        // edit moves to a neighbouring diagonal.
        while (k > N)
            k -= 2;
        for (; k >= std::max<int64_t>(-D, -M); k -= 2) {
            // Coming from k + 1 takes an element of sequence 2 and leaves x alone; coming from k -
            // 1 takes one of sequence 1. The path further along wins.
            int64_t x = fDiag(k - 1) < fDiag(k + 1) ? fDiag(k + 1) : int64_t(fDiag(k - 1)) + 1;
            int64_t y = x - k;
            while (x < N - 1 && y < M - 1 && x >= -1 && y >= -1 && a[x + 1] == b[y + 1]) {
                ++x;
                ++y;
            }
            fDiag(k) = int32_t(x);
            // With an odd delta, the diagonals of this pass have the parity of those the backward
            // pass reached in the step before, so the two can meet here.
            if ((delta & 1) && fDiag(k) >= bDiag(k)) {
                ++x;
                ++y;
                const int64_t xe = x, ye = y;
                while (x > 0 && y > 0 && x <= N && y <= M && a[x - 1] == b[y - 1]) {
                    --x;
                    --y;
                }
                recursiveDiff(A, B, startA, startB, int(x), int(y));
                recursiveDiff(A, B, int(startA + xe), int(startB + ye), int(N - xe), int(M - ye));
                return;
            }
        }
        // Backward pass.
        k = delta + D;
        while (k > N)
            k -= 2;
        for (; k >= std::max<int64_t>(delta - D, -M); k -= 2) {
            int64_t x = bDiag(k - 1) < bDiag(k + 1) ? bDiag(k - 1) : int64_t(bDiag(k + 1)) - 1;
            int64_t y = x - k;
            while (x >= 0 && y >= 0 && x < N && y < M && a[x] == b[y]) {
                --x;
                --y;
            }
            bDiag(k) = int32_t(x);
            // Example "ab" and "ba": at D = 1, k = 1 the forward path stands at 1 and the backward
            // one at 0. The left box is "a" against nothing, a delete; the shared "b" is walked
            // over; the right box is nothing against "a", an add.
            if (fDiag(k) >= bDiag(k)) {
                ++x;
                ++y;
                recursiveDiff(A, B, startA, startB, int(x), int(y));
                while (x < N && y < M && x >= 0 && y >= 0 && a[x] == b[y]) {
                    ++x;
                    ++y;
                }
                recursiveDiff(A, B, int(startA + x), int(startB + y), int(N - x), int(M - y));
                return;
            }
        }
    }
    throw MathError(m_integers ? QStringLiteral("oops - error in RecursiveDiffInt()")
                               : QStringLiteral("oops - error in RecursiveDiffChr()"));
}

template <typename T>
void TDiff::addChange(const T *A, const T *B, int start, int count, TChangeKind kind)
{
    auto &last = LastCompareRec;
    // Catches up on the equal pairs between the previous box and this one. Only start in sequence
    // 1 is needed, as both indexes advance together through matches.
    while (last.oldIndex1 < start - 1) {
        ++last.oldIndex1;
        ++last.oldIndex2;
        last.Kind = TChangeKind::ckNone;
        last.int1 = int32_t(A[last.oldIndex1]);
        last.int2 = int32_t(B[last.oldIndex2]);
        fCompareList.push_back(last);
        ++fDiffStats.matches;
    }
    // The first record of the trailing run of records of one kind.
    const auto runStart = [this](TChangeKind k) {
        size_t i = fCompareList.size() - 1;
        while (i > 0 && fCompareList[i - 1].Kind == k)
            --i;
        return i;
    };
    if (kind == TChangeKind::ckAdd) {
        for (int c = 0; c < count; ++c) {
            // Pairs the add with the earliest delete still unpaired in the run just before it.
            // Three deletes followed by four adds give three modified records and one add: after
            // the third pairing last.Kind becomes ckModify, which ends the pairing.
            if (last.Kind == TChangeKind::ckDelete && !fCompareList.empty()) {
                const size_t i = runStart(TChangeKind::ckDelete);
                TCompareRec &r = fCompareList[i];
                r.Kind = TChangeKind::ckModify;
                --fDiffStats.deletes;
                ++fDiffStats.modifies;
                ++last.oldIndex2;
                r.oldIndex2 = last.oldIndex2;
                r.int2 = int32_t(B[last.oldIndex2]);
                if (i == fCompareList.size() - 1)
                    last.Kind = TChangeKind::ckModify;
            } else {
                last.Kind = TChangeKind::ckAdd;
                last.int1 = 0;
                ++last.oldIndex2;
                last.int2 = int32_t(B[last.oldIndex2]);
                fCompareList.push_back(last);
                ++fDiffStats.adds;
            }
        }
    } else if (kind == TChangeKind::ckDelete) {
        for (int c = 0; c < count; ++c) {
            // The mirror case: a delete fills the first open add of the run before it.
            if (last.Kind == TChangeKind::ckAdd && !fCompareList.empty()) {
                const size_t i = runStart(TChangeKind::ckAdd);
                TCompareRec &r = fCompareList[i];
                r.Kind = TChangeKind::ckModify;
                --fDiffStats.adds;
                ++fDiffStats.modifies;
                ++last.oldIndex1;
                r.oldIndex1 = last.oldIndex1;
                r.int1 = int32_t(A[last.oldIndex1]);
                if (i == fCompareList.size() - 1)
                    last.Kind = TChangeKind::ckModify;
            } else {
                last.Kind = TChangeKind::ckDelete;
                last.int2 = 0;
                ++last.oldIndex1;
                last.int1 = int32_t(A[last.oldIndex1]);
                fCompareList.push_back(last);
                ++fDiffStats.deletes;
            }
        }
    }
}

template bool TDiff::run<char16_t>(const char16_t *, const char16_t *, int, int);
template bool TDiff::run<int32_t>(const int32_t *, const int32_t *, int, int);

} // namespace zant::tables
