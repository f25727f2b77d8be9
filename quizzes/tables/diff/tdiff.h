#pragma once
// TDiff: the shortest edit script between two sequences of 16-bit characters or of
// 32-bit integers (Myers' O(ND) algorithm in linear space: the middle snake found from
// both ends, then the two halves), reported as one compare record per aligned position
// with the counts of each kind. Deletions followed directly by additions are reported
// as modified positions. Headless; the dictation player shows its records.

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace zant::tables {

enum class TChangeKind : quint8 { ckNone = 0, ckAdd = 1, ckDelete = 2, ckModify = 3 };

// One aligned position. The character form reads chr1/chr2, the integer form
// int1/int2; they are the same storage.
struct TCompareRec {
    TChangeKind Kind = TChangeKind::ckNone;
    int32_t oldIndex1 = -1; // last index of sequence 1 consumed up to here
    int32_t oldIndex2 = -1; // the same for sequence 2
    int32_t int1 = 0;
    int32_t int2 = 0;
    char16_t chr1() const { return char16_t(int1); }
    char16_t chr2() const { return char16_t(int2); }
};

struct TDiffStats {
    int32_t matches = 0;
    int32_t adds = 0;
    int32_t deletes = 0;
    int32_t modifies = 0;
};

class TDiff : public QObject {
    Q_OBJECT
public:
    static constexpr int MAX_DIAGONAL = 16777215;

    explicit TDiff(QObject *owner = nullptr);
    ~TDiff() override;

    // Compares the first len1 characters at pchrs1 with the first len2 at pchrs2. False
    // when a run is already under way (nothing touched) or the run was cancelled (the
    // result is then empty). Throws MathError "oops - error in RecursiveDiffChr()" when
    // the search ends without a meeting (the partial result stays).
    bool Execute(const char16_t *pchrs1, const char16_t *pchrs2, int len1, int len2);
    bool Execute(const QString &s1, const QString &s2);
    // The same over 32-bit signed integers.
    bool Execute(const int32_t *pints1, const int32_t *pints2, int len1, int len2);

    void Cancel() { fCancelled = true; }
    void Clear();
    int Count() const { return int(fCompareList.size()); }
    // A copy of record index; throws std::out_of_range outside 0 ... Count()-1.
    TCompareRec Compares(int index) const;
    const std::vector<TCompareRec> &records() const { return fCompareList; }
    TDiffStats DiffStats() const { return fDiffStats; }
    bool Cancelled() const { return fCancelled; }
    bool Executing() const { return fExecuting; }

private:
    template <typename T>
    bool run(const T *a, const T *b, int len1, int len2);
    template <typename T>
    void recursiveDiff(const T *A, const T *B, int startA, int startB, int N, int M);
    template <typename T>
    void addChange(const T *A, const T *B, int start, int count, TChangeKind kind);
    void initDiagArrays(int maxD, int N, int M);
    int32_t &fDiag(int64_t k);
    int32_t &bDiag(int64_t k);
    bool pump();

    std::vector<TCompareRec> fCompareList;
    bool fCancelled = false;
    bool fExecuting = false;
    std::vector<int32_t> fDiagBuffer;
    std::vector<int32_t> bDiagBuffer;
    int64_t m_diagOffset = 0; // index of diagonal 0 in the buffers for the current step
    TCompareRec LastCompareRec;
    TDiffStats fDiffStats;
    bool m_integers = false;
};

} // namespace zant::tables
