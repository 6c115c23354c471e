#include "FormulaSolve.h"

#include "Arithmetic.h"
#include "platform/Parallel.h"
#include "modEvaluator.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace formulon {

namespace {

using Clock = std::chrono::steady_clock;

// The alphabet. Only formulas with positive values are kept: a negative one is the
// negation of a positive one, and the target's sign is taken care of at the end.
enum Sym : std::uint8_t { Number, ConstE, ConstPi, Sqr, Ln, Sin, Cos, Tg, Atn,
                          Add, Sub, Mul, Div, Pow, SymCount };

bool IsUnary(int s) { return s >= Sqr && s <= Atn; }
bool IsBinary(int s) { return s >= Add; }
bool IsCommutative(int s) { return s == Add || s == Mul; }

// What a symbol adds to a formula's complexity; formulas are built in this order.
constexpr int Weight[SymCount] = {0, 3, 3, 2, 3, 4, 4, 4, 4, 2, 2, 2, 2, 3};
constexpr int MaxNumber = 9;
int NumberWeight(int n) { return n <= 2 ? 2 : (n <= 5 ? 3 : 4); }

int FunctionCode(int s)
{
    switch (s) {
    case Sqr: return 29;
    case Ln: return 25;
    case Sin: return 0;
    case Cos: return 1;
    case Tg: return 2;
    default: return 11;  // ATN
    }
}

int OperatorCode(int s)
{
    switch (s) {
    case Add: return 0;
    case Sub: return 1;
    case Mul: return 2;
    case Div: return 3;
    default: return 6;  // ^
    }
}

const char* FunctionName(int s)
{
    switch (s) {
    case Sqr: return "SQR";
    case Ln: return "LN";
    case Sin: return "SIN";
    case Cos: return "COS";
    case Tg: return "TG";
    default: return "ATN";
    }
}

const char* OperatorText(int s)
{
    switch (s) {
    case Add: return " + ";
    case Sub: return " - ";
    case Mul: return " * ";
    case Div: return " / ";
    default: return " ^ ";
    }
}

// How tightly the evaluator binds a symbol: 1 for + -, 2 for * /, 3 for ^, 4 for the rest.
int Level(int s)
{
    switch (s) {
    case Add: case Sub: return 1;
    case Mul: case Div: return 2;
    case Pow: return 3;
    default: return 4;
    }
}

// The evaluator's own arithmetic, so that a value here is the value of the printed text.
bool Apply(int s, double a, double b, double& r)
{
    if (IsUnary(s))
        return arith::ApplyFunction(FunctionCode(s), a, 0, 0, r);
    return arith::ApplyBinary(OperatorCode(s), a, b, r);
}

// Values kept for building on: far-off magnitudes rarely lead anywhere near a target,
// and functions of the circle are taken on one turn only, where they read naturally.
constexpr double MinValue = 1e-9;
constexpr double MaxValue = 1e9;
bool Worth(int s, double a, double b, double r)
{
    if (!(r >= MinValue && r <= MaxValue))
        return false;
    switch (s) {
    case Sin: case Cos: case Tg: return a <= 7;
    case Pow: return a != 1 && b != 1 && b <= 64;
    default: return true;
    }
}

struct Formula {
    double Value;
    std::uint32_t A;  // a number's value; a function's argument; an operator's left side
    std::uint32_t B;  // an operator's right side
};

// Hashes of a value with its last 12 bits dropped, so that results that differ only by
// rounding (a + b + c summed in another order) count as one value.
struct ValueHash {
    std::uint64_t Where;
    std::uint32_t Check;
};

std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

ValueHash HashOf(double v)
{
    const std::uint64_t key = std::bit_cast<std::uint64_t>(v) >> 12;
    return {Mix(key), static_cast<std::uint32_t>(Mix(key ^ 0x9e3779b97f4a7c15ull)) | 1u};
}

// The set of values built so far: open addressing on 32-bit check words, in shards
// that threads fill side by side without locks (a shard is written by one thread).
class ValueSet {
public:
    static constexpr int ShardBits = 8;
    static constexpr int Shards = 1 << ShardBits;

    explicit ValueSet(std::size_t capacity)
    {
        std::size_t perShard = 64;
        while (perShard * Shards < capacity * 2)
            perShard *= 2;
        Mask = perShard - 1;
        Slots.assign(perShard * Shards, 0);
        Filled.assign(Shards, 0);
    }

    static int ShardOf(const ValueHash& h) { return static_cast<int>(h.Where >> (64 - ShardBits)); }

    bool Contains(const ValueHash& h) const
    {
        const std::size_t base = static_cast<std::size_t>(ShardOf(h)) * (Mask + 1);
        for (std::size_t i = h.Where & Mask;; i = (i + 1) & Mask) {
            const std::uint32_t slot = Slots[base + i];
            if (slot == h.Check)
                return true;
            if (slot == 0)
                return false;
        }
    }

    // True when the value is new. A shard past seven eighths full takes no more (the
    // value is then dropped, as a duplicate would be).
    bool Insert(const ValueHash& h)
    {
        const int shard = ShardOf(h);
        const std::size_t base = static_cast<std::size_t>(shard) * (Mask + 1);
        if (Filled[shard] >= (Mask + 1) / 8 * 7)
            return false;
        for (std::size_t i = h.Where & Mask;; i = (i + 1) & Mask) {
            std::uint32_t& slot = Slots[base + i];
            if (slot == h.Check)
                return false;
            if (slot == 0) {
                slot = h.Check;
                ++Filled[shard];
                return true;
            }
        }
    }

private:
    std::vector<std::uint32_t> Slots;
    std::vector<std::size_t> Filled;
    std::size_t Mask = 0;
};

// Runs work(t) for t = 0 .. threads-1, on threads of their own where the system gives
// them and on the calling thread otherwise.
template <class Work>
void OnThreads(int threads, const Work& work)
{
    std::vector<std::thread> pool;
    std::vector<int> here{0};
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work, t);
        } catch (const std::system_error&) {
            here.push_back(t);
        }
    }
    for (int t : here)
        work(t);
    for (std::thread& t : pool)
        t.join();
}

// Values in ascending order with the formulas they belong to.
struct SortedValues {
    std::vector<double> V;
    std::vector<std::uint32_t> Id;
    std::size_t size() const { return V.size(); }
};

SortedValues Merge(const SortedValues& a, const SortedValues& b)
{
    SortedValues m;
    m.V.resize(a.size() + b.size());
    m.Id.resize(m.V.size());
    std::size_t i = 0, j = 0, k = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a.V[i] <= b.V[j])) {
            m.V[k] = a.V[i];
            m.Id[k++] = a.Id[i++];
        } else {
            m.V[k] = b.V[j];
            m.Id[k++] = b.Id[j++];
        }
    }
    return m;
}

// The first index whose value is at least x, searched outward from the last answer: the
// lookups of one pass move steadily through the values, so most take a few steps.
std::size_t Locate(const double* v, std::size_t n, double x, std::size_t& hint)
{
    std::size_t lo, hi;
    if (hint > n) {
        lo = 0;
        hi = n;
    } else if (hint < n && v[hint] < x) {
        lo = hint + 1;
        for (std::size_t step = 1;; step *= 2) {
            hi = lo + step - 1;
            if (hi >= n) {
                hi = n;
                break;
            }
            if (v[hi] >= x)
                break;
            lo = hi + 1;
        }
    } else {
        hi = hint;
        for (std::size_t step = 1;; step *= 2) {
            if (hi == 0) {
                lo = 0;
                break;
            }
            const std::size_t probe = hi > step ? hi - step : 0;
            if (v[probe] < x) {
                lo = probe + 1;
                break;
            }
            hi = probe;
        }
    }
    hint = static_cast<std::size_t>(std::lower_bound(v + lo, v + hi, x) - v);
    return hint;
}

// The outer step of a formula: the target T is f(X) for X = Inner, so a pair whose
// value comes close to Inner gives a formula close to T. Gain is |f'(Inner)|, what a
// deviation at Inner is worth at T.
enum class Outer { Same, Negated, Function };
struct Wrapper {
    Outer Kind;
    int Fn;  // the symbol of a function
    double Inner;
    double Gain;
};

std::vector<Wrapper> WrappersFor(double t)
{
    std::vector<Wrapper> w;
    auto add = [&](Outer kind, int fn, double inner, double gain) {
        if (std::isfinite(inner) && std::isfinite(gain) && gain > 0)
            w.push_back({kind, fn, inner, gain});
    };
    add(Outer::Same, 0, t, 1);
    if (t < 0)
        add(Outer::Negated, 0, -t, 1);
    if (t > 0)
        add(Outer::Function, Sqr, t * t, 0.5 / t);
    if (t < 700)
        add(Outer::Function, Ln, std::exp(t), std::exp(-t));
    if (std::fabs(t) <= 1) {
        const double s = std::asin(t);
        add(Outer::Function, Sin, s, 1 / std::fabs(std::cos(s)));
        add(Outer::Function, Sin, arith::Pi - s, 1 / std::fabs(std::cos(s)));
        const double c = std::acos(t);
        add(Outer::Function, Cos, c, 1 / std::fabs(std::sin(c)));
    }
    const double a = std::atan(t);
    add(Outer::Function, Tg, a, 1 / (1 + t * t));
    add(Outer::Function, Tg, a + arith::Pi, 1 / (1 + t * t));
    if (std::fabs(t) < 1.5) {
        const double tn = std::tan(t);
        add(Outer::Function, Atn, tn, 1 / (1 + tn * tn));
    }
    return w;
}

// How a pair A, B is put together: B is looked up for every A.
enum PairKind { AddAB, SubAB, SubBA, MulAB, DivAB, DivBA, PowAB, PowBA, PairKinds };

class Solver {
public:
    Solver(const SolveOptions& options, const std::function<bool(const SolveStep&)>& onCloser)
        : Opt(options), OnCloser(onCloser), Target(options.Target),
          Threads(options.Threads > 0 ? options.Threads : int(platform::usableCores())),
          Set(std::max<std::size_t>(options.MaxFormulas, 64)), Wrappers(WrappersFor(Target))
    {
        Start = Clock::now();
        const double seconds = std::clamp(options.Seconds, 0.0, 1e6);
        Deadline = Start + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(seconds));
        Best.store(std::numeric_limits<double>::infinity());
        // Room for all at once: pages not touched take no memory, and growing would copy.
        Pool.reserve(Opt.MaxFormulas);
        Syms.reserve(Opt.MaxFormulas);
    }

    SolveOutcome Run();

private:
    bool TimeLeft() const { return !Stopped.load() && Clock::now() < Deadline; }
    double SecondsLeft() const
    {
        return std::chrono::duration<double>(Deadline - Clock::now()).count();
    }
    bool Full() const { return Pool.size() >= Opt.MaxFormulas; }
    // Closer than the best so far by more than the rounding of equal values apart.
    bool Closer(double deviation) const { return deviation < Best.load() * (1 - 1e-5); }

    void AddAtoms(int complexity);
    void BuildLevel(int complexity);
    std::size_t PendingCount() const { return Pool.size() - PairedEnd; }
    SortedValues SortPending() const;
    void PairUp();
    void PairPass(const SortedValues& iter, const SortedValues& look);
    template <int K>
    void PairRun(const Wrapper& w, const SortedValues& iter, std::size_t begin,
                 std::size_t end, const double* logA, const SortedValues& look);
    void Offer(const Wrapper& w, int kind, std::uint32_t a, std::uint32_t b, double deviation);
    void OfferSingle(const Wrapper& w, std::uint32_t b, double deviation);
    bool Report(std::string text, double deviation);

    void Write(std::string& out, std::uint32_t id) const;
    void WriteOperand(std::string& out, std::uint32_t id, int parent, bool right) const;
    void WriteBinary(std::string& out, int op, std::uint32_t a, std::uint32_t b) const;
    std::string Wrap(const Wrapper& w, const std::string& inner, bool atomic) const;

    double PredictPairing(std::size_t elements) const
    {
        return elements * SecondsPerElement;
    }

    const SolveOptions& Opt;
    const std::function<bool(const SolveStep&)>& OnCloser;
    const double Target;
    const int Threads;

    std::vector<Formula> Pool;
    std::vector<std::uint8_t> Syms;
    std::vector<std::uint32_t> LevelBegin{0};  // formulas of complexity c: [LevelBegin[c], LevelBegin[c + 1])
    ValueSet Set;
    SortedValues Paired;         // every pair among these has been tried
    std::uint32_t PairedEnd = 0;  // the formulas from here on are not paired yet

    const std::vector<Wrapper> Wrappers;
    std::atomic<double> Best;
    std::atomic<bool> Stopped{false};
    std::mutex ReportMutex;
    modEvaluator Checker;  // under ReportMutex
    SolveOutcome Outcome;

    Clock::time_point Start, Deadline;
    double SecondsPerElement = 2e-7;
};

void Solver::AddAtoms(int complexity)
{
    auto add = [&](Sym s, double value, std::uint32_t a) {
        if (Full() || !Set.Insert(HashOf(value)))
            return;
        Pool.push_back({value, a, 0});
        Syms.push_back(s);
    };
    for (int n = 1; n <= MaxNumber; ++n) {
        if (NumberWeight(n) == complexity)
            add(Number, n, static_cast<std::uint32_t>(n));
    }
    if (Weight[ConstE] == complexity)
        add(ConstE, arith::E, 0);
    if (Weight[ConstPi] == complexity)
        add(ConstPi, arith::Pi, 0);
}

// Every formula of one complexity: functions of smaller formulas and operators between
// two. Built in rounds of bounded size: workers try combinations and keep the values
// not seen before; then each value's shard owner keeps its first arrival.
void Solver::BuildLevel(int c)
{
    struct Job {
        std::uint8_t Sym;
        std::uint32_t ABegin, AEnd, BBegin, BEnd;
        bool Triangle;  // an operator that commutes, on one level: only B from A on
    };
    std::vector<Job> jobs;
    std::vector<double> jobCost;
    auto levelRange = [&](int level, std::uint32_t& begin, std::uint32_t& end) {
        if (level < 1 || level + 1 >= static_cast<int>(LevelBegin.size()))
            return false;
        begin = LevelBegin[level];
        end = LevelBegin[level + 1];
        return end > begin;
    };
    constexpr double PairsPerJob = 1 << 15;
    for (int s = Sqr; s <= Atn; ++s) {
        std::uint32_t b, e;
        if (!levelRange(c - Weight[s], b, e))
            continue;
        for (std::uint32_t i = b; i < e; i += 1 << 14) {
            jobs.push_back({static_cast<std::uint8_t>(s), i, std::min(e, i + (1u << 14)), 0, 0, false});
            jobCost.push_back(std::min(e, i + (1u << 14)) - i);
        }
    }
    for (int s = Add; s <= Pow; ++s) {
        const int rest = c - Weight[s];
        for (int ca = 1; ca < rest; ++ca) {
            const int cb = rest - ca;
            if (IsCommutative(s) && ca > cb)
                continue;
            std::uint32_t ab, ae, bb, be;
            if (!levelRange(ca, ab, ae) || !levelRange(cb, bb, be))
                continue;
            const std::uint32_t chunk = static_cast<std::uint32_t>(
                std::max(1.0, PairsPerJob / static_cast<double>(be - bb)));
            for (std::uint32_t i = ab; i < ae; i += chunk) {
                const std::uint32_t end = std::min<std::uint64_t>(ae, std::uint64_t(i) + chunk);
                jobs.push_back({static_cast<std::uint8_t>(s), i, end, bb, be,
                                IsCommutative(s) && ca == cb});
                jobCost.push_back(double(end - i) * (be - bb));
            }
        }
    }

    struct Candidate {
        double Value;
        std::uint32_t A, B;
        std::uint8_t Sym;
    };
    // Owner of a shard: the thread that inserts its values.
    auto owner = [&](const ValueHash& h) { return ValueSet::ShardOf(h) % Threads; };
    constexpr double RoundPairs = 1e6;  // bounds the candidates held at once
    std::size_t next = 0;
    while (next < jobs.size() && !Full()) {
        if (!TimeLeft() || SecondsLeft() < PredictPairing(Paired.size() + PendingCount()))
            break;
        std::size_t end = next;
        for (double cost = 0; end < jobs.size() && cost < RoundPairs; ++end)
            cost += jobCost[end];

        // found[t][o]: what worker t found for owner o.
        std::vector<std::vector<std::vector<Candidate>>> found(
            Threads, std::vector<std::vector<Candidate>>(Threads));
        std::atomic<std::size_t> take{next};
        OnThreads(Threads, [&](int t) {
            auto& mine = found[t];
            for (std::size_t j; (j = take.fetch_add(1)) < end;) {
                const Job& job = jobs[j];
                for (std::uint32_t a = job.ABegin; a < job.AEnd; ++a) {
                    const double va = Pool[a].Value;
                    const std::uint32_t bFirst = job.Triangle ? a : job.BBegin;
                    const std::uint32_t bEnd = IsUnary(job.Sym) ? bFirst + 1 : job.BEnd;
                    for (std::uint32_t b = bFirst; b < bEnd; ++b) {
                        const double vb = IsUnary(job.Sym) ? 0 : Pool[b].Value;
                        double r;
                        if (!Apply(job.Sym, va, vb, r) || !Worth(job.Sym, va, vb, r))
                            continue;
                        const ValueHash h = HashOf(r);
                        if (Set.Contains(h))
                            continue;
                        mine[owner(h)].push_back({r, a, IsUnary(job.Sym) ? 0 : b, job.Sym});
                    }
                }
            }
        });
        std::vector<std::vector<Candidate>> kept(Threads);
        OnThreads(Threads, [&](int o) {
            for (int t = 0; t < Threads; ++t) {
                for (const Candidate& cand : found[t][o]) {
                    if (Set.Insert(HashOf(cand.Value)))
                        kept[o].push_back(cand);
                }
                std::vector<Candidate>().swap(found[t][o]);
            }
        });
        for (const auto& list : kept) {
            for (const Candidate& cand : list) {
                if (Full())
                    break;
                Pool.push_back({cand.Value, cand.A, cand.B});
                Syms.push_back(cand.Sym);
            }
        }
        next = end;
    }
}

void Solver::Write(std::string& out, std::uint32_t id) const
{
    const int s = Syms[id];
    switch (s) {
    case Number:
        out += std::to_string(Pool[id].A);
        return;
    case ConstE:
        out += "E";
        return;
    case ConstPi:
        out += "PI";
        return;
    default:
        break;
    }
    if (IsUnary(s)) {
        out += FunctionName(s);
        out += '(';
        Write(out, Pool[id].A);
        out += ')';
        return;
    }
    WriteBinary(out, s, Pool[id].A, Pool[id].B);
}

// Parentheses where the evaluator's reading needs them: it splits at the rightmost sign
// of the loosest level, so a right operand of the same level is enclosed; a power's
// operands are enclosed whenever they hold an operator, for the reader's sake.
void Solver::WriteOperand(std::string& out, std::uint32_t id, int parent, bool right) const
{
    const int s = Syms[id];
    const bool enclose =
        IsBinary(s) && (parent == Pow || (right ? Level(s) <= Level(parent) : Level(s) < Level(parent)));
    if (enclose)
        out += '(';
    Write(out, id);
    if (enclose)
        out += ')';
}

void Solver::WriteBinary(std::string& out, int op, std::uint32_t a, std::uint32_t b) const
{
    WriteOperand(out, a, op, false);
    out += OperatorText(op);
    WriteOperand(out, b, op, true);
}

std::string Solver::Wrap(const Wrapper& w, const std::string& inner, bool atomic) const
{
    switch (w.Kind) {
    case Outer::Same:
        return inner;
    case Outer::Negated:
        return atomic ? "-" + inner : "-(" + inner + ")";
    default:
        return std::string(FunctionName(w.Fn)) + "(" + inner + ")";
    }
}

// Under the lock: the text is read back through the evaluator, and the deviation that
// reading gives is the one reported, so the line always tells the truth about itself.
bool Solver::Report(std::string text, double deviation)
{
    if (Stopped.load())
        return false;
    const double value = Checker.Evaluate(text);
    const double checked = std::fabs(value - Target);
    if (checked != deviation)
        ++Outcome.Misread;
    if (!Closer(checked))
        return true;
    Best.store(checked);
    Outcome.Found = true;
    Outcome.Best = {checked, std::move(text)};
    if ((OnCloser && !OnCloser(Outcome.Best)) || checked == 0) {
        Stopped.store(true);  // asked to, or nothing can come closer
        return false;
    }
    return true;
}

void Solver::Offer(const Wrapper& w, int kind, std::uint32_t a, std::uint32_t b, double deviation)
{
    std::lock_guard lock(ReportMutex);
    if (!Closer(deviation))
        return;
    static constexpr int Ops[PairKinds] = {Add, Sub, Sub, Mul, Div, Div, Pow, Pow};
    const bool swapped = kind == SubBA || kind == DivBA || kind == PowBA;
    std::string inner;
    WriteBinary(inner, Ops[kind], swapped ? b : a, swapped ? a : b);
    Report(Wrap(w, inner, false), deviation);
}

void Solver::OfferSingle(const Wrapper& w, std::uint32_t b, double deviation)
{
    std::lock_guard lock(ReportMutex);
    if (!Closer(deviation))
        return;
    std::string inner;
    Write(inner, b);
    Report(Wrap(w, inner, !IsBinary(Syms[b])), deviation);
}

double Outside(const Wrapper& w, double inner, bool& ok)
{
    switch (w.Kind) {
    case Outer::Same:
        ok = true;
        return inner;
    case Outer::Negated:
        ok = true;
        return -inner;
    default: {
        double r = 0;
        ok = arith::ApplyFunction(FunctionCode(w.Fn), inner, 0, 0, r);
        return r;
    }
    }
}

// The B that would make the pair hit `t` exactly, and how much a step of B away from it
// moves the pair's value; false when no positive B does.
template <int K>
bool Wanted(double a, double logA, double t, double logT, double& want, double& sens)
{
    if constexpr (K == AddAB) {
        want = t - a;
        sens = 1;
    } else if constexpr (K == SubAB) {
        want = a - t;
        sens = 1;
    } else if constexpr (K == SubBA) {
        want = t + a;
        sens = 1;
    } else if constexpr (K == MulAB) {
        want = t / a;
        sens = a;
    } else if constexpr (K == DivAB) {
        want = a / t;
        sens = t / want;
    } else if constexpr (K == DivBA) {
        want = t * a;
        sens = 1 / a;
    } else if constexpr (K == PowAB) {
        if (!(t > 0) || a == 1)
            return false;
        want = logT / logA;
        sens = std::fabs(t * logA);
    } else {
        if (!(t > 0))
            return false;
        want = std::exp(logT / a);
        sens = a * t / want;
    }
    return want > 0 && std::isfinite(want);
}

template <int K>
bool Combine(double a, double b, double& v)
{
    if constexpr (K == AddAB)
        return arith::ApplyBinary(0, a, b, v);
    else if constexpr (K == SubAB)
        return arith::ApplyBinary(1, a, b, v);
    else if constexpr (K == SubBA)
        return arith::ApplyBinary(1, b, a, v);
    else if constexpr (K == MulAB)
        return arith::ApplyBinary(2, a, b, v);
    else if constexpr (K == DivAB)
        return arith::ApplyBinary(3, a, b, v);
    else if constexpr (K == DivBA)
        return arith::ApplyBinary(3, b, a, v);
    else if constexpr (K == PowAB)
        return arith::ApplyBinary(6, a, b, v);
    else
        return arith::ApplyBinary(6, b, a, v);
}

// One way of pairing under one outer step, for a run of A: the wanted B moves steadily
// through look, so each lookup starts where the last one ended.
template <int K>
void Solver::PairRun(const Wrapper& w, const SortedValues& iter, std::size_t begin,
                     std::size_t end, const double* logA, const SortedValues& look)
{
    const double* lv = look.V.data();
    const std::size_t ln = look.size();
    const double t = w.Inner;
    const double logT = t > 0 ? std::log(t) : 0;
    double best = Best.load(std::memory_order_relaxed);
    std::size_t hint = ln + 1;
    for (std::size_t i = begin; i < end; ++i) {
        const double a = iter.V[i];
        double want, sens;
        if (!Wanted<K>(a, logA[i - begin], t, logT, want, sens))
            continue;
        const std::size_t p = Locate(lv, ln, want, hint);
        for (std::size_t j = p > 0 ? p - 1 : 0; j < std::min(ln, p + 1); ++j) {
            const double b = lv[j];
            // A first estimate from the slope; the exact value only for pairs that may
            // beat the best so far.
            if (!(sens * std::fabs(b - want) * w.Gain < best * 4))
                continue;
            double v;
            if (!Combine<K>(a, b, v))
                continue;
            bool ok;
            const double deviation = std::fabs(Outside(w, v, ok) - Target);
            if (ok && deviation < best) {
                Offer(w, K, iter.Id[i], look.Id[j], deviation);
                best = Best.load(std::memory_order_relaxed);
            }
        }
    }
}

// For every A of iter, every outer step and every way of pairing: the B that would hit
// the target exactly, and the values of look on either side of it.
void Solver::PairPass(const SortedValues& iter, const SortedValues& look)
{
    if (iter.size() == 0 || look.size() == 0)
        return;
    const std::size_t chunk = 4096;
    std::atomic<std::size_t> take{0};
    OnThreads(Threads, [&](int) {
        std::vector<double> logA(chunk);
        for (std::size_t begin; (begin = take.fetch_add(chunk)) < iter.size();) {
            const std::size_t end = std::min(iter.size(), begin + chunk);
            for (std::size_t i = begin; i < end; ++i)
                logA[i - begin] = std::log(iter.V[i]);
            for (const Wrapper& w : Wrappers) {
                if (!TimeLeft())
                    return;
                PairRun<AddAB>(w, iter, begin, end, logA.data(), look);
                PairRun<SubAB>(w, iter, begin, end, logA.data(), look);
                PairRun<SubBA>(w, iter, begin, end, logA.data(), look);
                PairRun<MulAB>(w, iter, begin, end, logA.data(), look);
                PairRun<DivAB>(w, iter, begin, end, logA.data(), look);
                PairRun<DivBA>(w, iter, begin, end, logA.data(), look);
                PairRun<PowAB>(w, iter, begin, end, logA.data(), look);
                PairRun<PowBA>(w, iter, begin, end, logA.data(), look);
            }
        }
    });
}

// The formulas not paired yet, by value: each thread sorts a share, then the shares merge.
SortedValues Solver::SortPending() const
{
    struct Entry {
        double V;
        std::uint32_t Id;
    };
    const std::size_t n = PendingCount();
    const int parts = static_cast<int>(std::clamp<std::size_t>(n / 4096, 1, Threads));
    std::vector<SortedValues> sorted(parts);
    OnThreads(parts, [&](int t) {
        const std::uint32_t begin = PairedEnd + static_cast<std::uint32_t>(n * t / parts);
        const std::uint32_t end = PairedEnd + static_cast<std::uint32_t>(n * (t + 1) / parts);
        std::vector<Entry> entries;
        entries.reserve(end - begin);
        for (std::uint32_t id = begin; id < end; ++id)
            entries.push_back({Pool[id].Value, id});
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& x, const Entry& y) { return x.V < y.V; });
        SortedValues& out = sorted[t];
        out.V.reserve(entries.size());
        out.Id.reserve(entries.size());
        for (const Entry& e : entries) {
            out.V.push_back(e.V);
            out.Id.push_back(e.Id);
        }
    });
    while (sorted.size() > 1) {
        std::vector<SortedValues> merged;
        for (std::size_t i = 0; i + 1 < sorted.size(); i += 2)
            merged.push_back(Merge(sorted[i], sorted[i + 1]));
        if (sorted.size() % 2)
            merged.push_back(std::move(sorted.back()));
        sorted = std::move(merged);
    }
    return std::move(sorted.front());
}

// Pairs every pending formula with everything, and everything before with the pending
// ones; then the pending ones join the rest.
void Solver::PairUp()
{
    const auto began = Clock::now();
    const std::size_t elements = Paired.size() + PendingCount();
    const SortedValues pending = SortPending();
    SortedValues all = Merge(Paired, pending);
    // A formula alone, under each outer step.
    for (const Wrapper& w : Wrappers) {
        std::size_t hint = all.size() + 1;
        const std::size_t p = Locate(all.V.data(), all.size(), w.Inner, hint);
        for (std::size_t j = p > 0 ? p - 1 : 0; j < std::min(all.size(), p + 1); ++j) {
            bool ok;
            const double f = Outside(w, all.V[j], ok);
            const double deviation = std::fabs(f - Target);
            if (ok && deviation < Best.load())
                OfferSingle(w, all.Id[j], deviation);
        }
    }
    PairPass(pending, all);
    PairPass(Paired, pending);
    const double took = std::chrono::duration<double>(Clock::now() - began).count();
    if (elements >= 20000 && TimeLeft())
        SecondsPerElement = took / static_cast<double>(elements);
    Paired = std::move(all);
    PairedEnd = static_cast<std::uint32_t>(Pool.size());
}

SolveOutcome Solver::Run()
{
    Outcome.Threads = Threads;
    constexpr int MaxComplexity = 200;
    bool finished = false;
    for (int c = 1; c <= MaxComplexity && TimeLeft(); ++c) {
        LevelBegin.resize(c + 1);  // LevelBegin[c] is where this level starts
        LevelBegin[c] = static_cast<std::uint32_t>(Pool.size());
        AddAtoms(c);
        BuildLevel(c);
        LevelBegin.push_back(static_cast<std::uint32_t>(Pool.size()));

        // Pairing when the pending formulas are as many as the paired ones keeps the
        // repeated work small; the last round is sized to end in time.
        const std::size_t all = Paired.size() + PendingCount();
        if (Full() || PendingCount() >= Paired.size() || SecondsLeft() < 2 * PredictPairing(all))
            PairUp();
        if (Full()) {
            finished = TimeLeft();
            break;
        }
        // Another round pairs at least everything paired so far once more.
        if (SecondsLeft() < PredictPairing(Paired.size()))
            break;
    }
    if (PendingCount() > 0 && TimeLeft())
        PairUp();
    Outcome.Formulas = static_cast<std::int64_t>(Pool.size());
    Outcome.Exhausted = finished && !Stopped.load();
    return Outcome;
}

} // namespace

SolveOutcome Solve(const SolveOptions& options,
                   const std::function<bool(const SolveStep&)>& onCloser)
{
    Solver solver(options, onCloser);
    return solver.Run();
}

} // namespace formulon
