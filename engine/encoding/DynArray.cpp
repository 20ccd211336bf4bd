#include "engine/encoding/DynArray.h"

#include "engine/encoding/PlaneSums.h"
#include "engine/encoding/SharedBytes.h"
#include "platform/files/FileBytes.h"
#include "platform/files/FileError.h"
#include "platform/files/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <tuple>
#include <type_traits>

#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sprout {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "texts and raw runs are copied as little-endian memory");
static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10,
              "80-bit floats are held as x87 long double");

// ---- primitives ------------------------------------------------------------------------------------------

#if defined(__SSE2__)
// s1 and s2 of whole 16-byte blocks from the lane sums a and running sums c (see ComputeHash32).
static inline void BlockSums(__m128i a, __m128i c, quint32 &s1, quint32 &s2)
{
    alignas(16) quint32 la[4];
    alignas(16) quint32 lc[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(la), a);
    _mm_store_si128(reinterpret_cast<__m128i *>(lc), c);
    s1 = la[0] + la[1] + la[2] + la[3];
    s2 = 4u * (lc[0] + lc[1] + lc[2] + lc[3]) - (la[1] + 2u * la[2] + 3u * la[3]);
}
#endif

quint32 ComputeHash32(const void *data, std::size_t length)
{
    const auto *b = static_cast<const unsigned char *>(data);
    quint32 s1 = 0;
    quint32 s2 = 0;
    std::size_t dwords = length / 4;
#if defined(__SSE2__)
    // Whole 16-byte blocks four dwords abreast: lane l of a sums dword l of every block, lane l of c sums
    // those running sums. The one-dword-at-a-time sums follow exactly (modulo 2^32): after G blocks
    // s1 = sum of a, s2 = sum over dwords i of (4G - i) d_i = 4 * sum of c - (a1 + 2 a2 + 3 a3). The encoder
    // and decoder take the same sums through PlaneSums.h, each byte once however deeply it is nested.
    if (const std::size_t blocks = dwords / 4; blocks > 0) {
        __m128i a = _mm_setzero_si128();
        __m128i c = _mm_setzero_si128();
        for (std::size_t g = 0; g < blocks; ++g, b += 16) {
            a = _mm_add_epi32(a, _mm_loadu_si128(reinterpret_cast<const __m128i *>(b)));
            c = _mm_add_epi32(c, a);
        }
        BlockSums(a, c, s1, s2);
        dwords -= blocks * 4;
    }
#else
    // Whole 16-byte blocks and then the remaining whole dwords: one dword at a time either way.
    for (; dwords >= 4; dwords -= 4, b += 16) {
        s1 += qFromLittleEndian<quint32>(b);
        s2 += s1;
        s1 += qFromLittleEndian<quint32>(b + 4);
        s2 += s1;
        s1 += qFromLittleEndian<quint32>(b + 8);
        s2 += s1;
        s1 += qFromLittleEndian<quint32>(b + 12);
        s2 += s1;
    }
#endif
    for (; dwords > 0; --dwords, b += 4) {
        s1 += qFromLittleEndian<quint32>(b);
        s2 += s1;
    }
    switch (length % 4) {
    case 1:
        s1 += b[0];
        break;
    case 2:
        s1 += quint32(b[0]) + 256u * b[1];
        break;
    case 3:
        s1 += quint32(b[0]) + 256u * b[1] + 65536u * b[2];
        break;
    default:
        break;
    }
    s2 += s1;
    return s1 ^ (s2 << 16);
}

int EncodeVarUInt32(quint32 value, unsigned char *dest)
{
    int n = 0;
    while (value >= 0x80) {
        dest[n++] = static_cast<unsigned char>(value | 0x80);
        value >>= 7;
    }
    dest[n++] = static_cast<unsigned char>(value);
    return n;
}

QByteArray EncodeVarUInt32(quint32 value)
{
    unsigned char buf[5];
    const int n = EncodeVarUInt32(value, buf);
    return QByteArray(reinterpret_cast<const char *>(buf), n);
}

bool DecodeVarUInt32(const unsigned char *&pos, const unsigned char *end, quint32 &value)
{
    const unsigned char *p = pos;
    quint32 result = 0;
    for (int i = 0; i < 5; ++i) {
        if (p >= end)
            return false;
        const unsigned char byte = *p++;
        if (i == 4 && byte > 0x0F) // a continuation bit or bits beyond 32
            return false;
        result |= quint32(byte & 0x7F) << (7 * i);
        if (!(byte & 0x80)) {
            value = result;
            pos = p;
            return true;
        }
    }
    return false;
}

namespace {

inline int VarUIntSize(quint32 v)
{
    return v < (1u << 7) ? 1 : v < (1u << 14) ? 2 : v < (1u << 21) ? 3 : v < (1u << 28) ? 4 : 5;
}

// ---- record forms ----------------------------------------------------------------------------------------
// One description per record, in declaration order, walked by the sizer, the writer and the reader alike,
// so the three can never disagree. R is the record, const for the sizer and the writer.

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TSproutholdProject>
void Walk(V &v, R &r)
{
    v.Text(r.Name);
    v.Text(r.UID);
    v.Blob(r.ElectroItems);
    v.Blob(r.PlantItems);
    v.Blob(r.SoilItems);
    v.Blob(r.DayItems);
    v.Blob(r.TemplateStuffItems);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TElectroItem>
void Walk(V &v, R &r)
{
    v.Text(r.Name);
    v.U32(r.Power);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TPlantItem>
void Walk(V &v, R &r)
{
    v.Text(r.Roots);
    v.Text(r.Name);
    v.F64(r.StartDate);
    v.F64(r.EndDate);
    v.U16(r.Gender);
    v.Pad(2);
    v.Text(r.Stage);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TSoilItem>
void Walk(V &v, R &r)
{
    v.Text(r.Name);
    v.Text(r.MeasureName);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TDayItem>
void Walk(V &v, R &r)
{
    v.F64(r.ReportDate);
    v.Text(r.ReportNote);
    v.Text(r.ReportTemperature);
    v.Text(r.ReportRh);
    v.Text(r.ReportCO2);
    v.Text(r.MoonPhase);
    v.Text(r.ReserveString);
    v.I32(r.ReserveInteger);
    v.Flag(r.ReserveBoolean);
    v.Pad(3);
    v.Blob(r.ReportElectroItems);
    v.Blob(r.ReportRemindItems);
    v.Blob(r.ReportPhotoItems);
    v.Blob(r.ReportPlantItems);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TReportElectroItem>
void Walk(V &v, R &r)
{
    v.U32(r.DayMinutesOn);
    v.Flag(r.DeviceOn);
    v.Pad(3);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TReportRemindItem>
void Walk(V &v, R &r)
{
    v.Text(r.Text);
    v.I32(r.ImgageIndex);
    v.Text(r.UID);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TReportPhotoItem>
void Walk(V &v, R &r)
{
    v.Text(r.FileName);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TReportPlantItem>
void Walk(V &v, R &r)
{
    v.Text(r.Name);
    v.Flag(r.RemindWhatering);
    v.Flag(r.JobDone);
    v.Pad(2);
    v.Text(r.MixPH);
    v.Text(r.MixEC);
    v.Text(r.MixTemperature);
    v.Pad(4);
    v.F80(r.MixWhaterWeight);
    v.Pad(2);
    v.Blob(r.ReportSoilItems);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TReportSoilItem>
void Walk(V &v, R &r)
{
    v.F80(r.Weight);
    v.Pad(6);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TSproutholdChart>
void Walk(V &v, R &r)
{
    v.Text(r.ChartName);
    v.Pad(4);
    v.F80(r.YAxisMaxView);
    v.Pad(2);
    v.U32(r.XAxisMaxView);
    v.Blob(r.SerieItems);
    v.Pad(4);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TChartSerieItem>
void Walk(V &v, R &r)
{
    v.I32(r.Color);
    v.Text(r.Name);
    v.Blob(r.PointItems);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TChartPointItem>
void Walk(V &v, R &r)
{
    v.F80(r.YValue);
    v.Pad(2);
    v.I32(r.XValue);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TSchemeItem>
void Walk(V &v, R &r)
{
    v.Text(r.Name);
    v.Text(r.FileName);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TGalleryAlbum>
void Walk(V &v, R &r)
{
    v.Text(r.Name);
    v.Blob(r.MediaItems);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TMediaItem>
void Walk(V &v, R &r)
{
    v.Text(r.FileName);
    v.Text(r.Describtion);
}

template <class V, class R>
    requires std::is_same_v<std::remove_const_t<R>, TGrowJournalExportTemplate>
void Walk(V &v, R &r)
{
    v.Text(r.TemplateName);
    v.Text(r.DayFormat);
    v.Text(r.DateFormat);
    v.Text(r.BlockReminds);
    v.Text(r.RemindListFormat);
    v.Text(r.BlockElectro);
    v.Text(r.DeviceListFormat);
    v.Text(r.BlockNote);
    v.Text(r.BlockPictures);
    v.Text(r.PictureFormat);
    v.Text(r.PicturePreviewFormat);
    v.Text(r.BlockSolutions);
    v.Text(r.SolutionListFormat);
    v.Text(r.BlockPlants);
    v.Text(r.PlantListFormat);
    v.Text(r.BlockPlantSolConsum);
    v.Text(r.PlantSolConsumListFormat);
    v.Text(r.PlantSolEctdsFormat);
    v.Text(r.PlantSolPhFormat);
    v.Text(r.PlantSolTemperatureFormat);
    v.Text(r.PlantSolWaterWeightFormat);
}

// ---- sizer -----------------------------------------------------------------------------------------------

struct TSizer {
    qint64 size = 0;

    void Pad(int n) { size += n; }
    void U16(quint16) { size += 2; }
    void U32(quint32) { size += 4; }
    void I32(qint32) { size += 4; }
    void F64(double) { size += 8; }
    void F80(long double) { size += 10; }
    void Flag(bool) { size += 1; }
    void Text(const QString &s)
    {
        const qint64 bytes = qint64(s.size()) * 2;
        size += VarUIntSize(quint32(bytes)) + bytes;
    }
    template <class Elem> void Blob(const QList<Elem> &a)
    {
        using Info = TDynArrayInfo<Elem>;
        size += VarUIntSize(Info::ElemSize) + 1 + VarUIntSize(quint32(a.size()));
        if (a.isEmpty())
            return;
        size += 4;
        if constexpr (Info::Kind == kDynArrayKindRaw) {
            size += qint64(a.size()) * Info::ElemSize;
        } else {
            for (const Elem &e : a)
                Walk(*this, e);
        }
    }
};

template <class Elem> qint64 BlobSize(const QList<Elem> &a)
{
    TSizer s;
    s.Blob(a);
    return s.size;
}

// The fewest bytes one element can take in a file: its raw size, or for a record the encoding of an empty
// one (every text and nested array empty is the shortest each field can be).
template <class Elem> quint64 MinElementSize()
{
    using Info = TDynArrayInfo<Elem>;
    if constexpr (Info::Kind == kDynArrayKindRaw) {
        return Info::ElemSize;
    } else {
        static const quint64 least = [] {
            TSizer s;
            const Elem empty{};
            Walk(s, empty);
            return quint64(s.size);
        }();
        return least;
    }
}

// ---- raw runs copied whole -------------------------------------------------------------------------------
// A raw element whose memory image is its file image (same size, every field at its file offset, and no
// flag, whose byte must read back as exactly 0 or 1) is written and read as one copy of the whole array;
// only its pad bytes are cleared afterwards (zero in the file, and nothing left over in memory).

struct TPadRun {
    std::size_t Offset = 0;
    std::size_t Length = 0;
};

struct TRawImage {
    bool Whole = false;
    TPadRun Pads[4];
    int PadCount = 0;
    // For 16-byte elements, the bits to keep per 8 bytes (zero over pad bytes); other sizes clear their pad
    // runs one by one.
    quint64 Keep[2] = {};
};

struct TImageProbe {
    const unsigned char *element;
    std::size_t at = 0;
    TRawImage image = MakeWhole();
    static TRawImage MakeWhole()
    {
        TRawImage i;
        i.Whole = true;
        return i;
    }

    void Field(const void *field, std::size_t n)
    {
        if (static_cast<const unsigned char *>(field) - element != std::ptrdiff_t(at))
            image.Whole = false;
        at += n;
    }
    void Pad(int n)
    {
        if (image.PadCount == 4) {
            image.Whole = false;
        } else {
            image.Pads[image.PadCount++] = {at, std::size_t(n)};
        }
        at += std::size_t(n);
    }
    void U16(const quint16 &v) { Field(&v, 2); }
    void U32(const quint32 &v) { Field(&v, 4); }
    void I32(const qint32 &v) { Field(&v, 4); }
    void F64(const double &v) { Field(&v, 8); }
    void F80(const long double &v) { Field(&v, 10); }
    void Flag(const bool &) { image.Whole = false; }
};

template <class Elem> const TRawImage &RawImage()
{
    static_assert(TDynArrayInfo<Elem>::Kind == kDynArrayKindRaw);
    static const TRawImage image = [] {
        const Elem element{};
        TImageProbe probe{reinterpret_cast<const unsigned char *>(&element)};
        Walk(probe, element);
        TRawImage image = probe.image;
        constexpr std::size_t size = TDynArrayInfo<Elem>::ElemSize;
        if (probe.at != size || sizeof(Elem) != size)
            image.Whole = false;
        if constexpr (size == 16) {
            unsigned char keep[16];
            std::memset(keep, 0xFF, size);
            for (int k = 0; k < image.PadCount; ++k)
                std::memset(keep + image.Pads[k].Offset, 0, image.Pads[k].Length);
            std::memcpy(image.Keep, keep, size);
        }
        return image;
    }();
    return image;
}

// Copies count elements of the given image laid out one after another, with their pad bytes cleared.
inline void CopyRawRun(unsigned char *dst, const unsigned char *src, std::size_t count, std::size_t elemSize,
                       const TRawImage &image)
{
    if (elemSize == 16) { // the fertiliser amounts, in one pass
        for (std::size_t i = 0; i < count; ++i, dst += 16, src += 16) {
            quint64 w[2];
            std::memcpy(w, src, 16);
            w[0] &= image.Keep[0];
            w[1] &= image.Keep[1];
            std::memcpy(dst, w, 16);
        }
        return;
    }
    std::memcpy(dst, src, count * elemSize);
    if (image.PadCount == 0)
        return;
    for (std::size_t i = 0; i < count; ++i, dst += elemSize)
        for (int k = 0; k < image.PadCount; ++k)
            std::memset(dst + image.Pads[k].Offset, 0, image.Pads[k].Length);
}

// CopyRawRun of 16-byte elements, returning ComputeHash32 of the copy, summed as it is written.
inline quint32 CopyRawRun16Hashed(unsigned char *dst, const unsigned char *src, std::size_t count,
                                  const TRawImage &image)
{
#if defined(__SSE2__)
    const __m128i keep = _mm_set_epi64x(qint64(image.Keep[1]), qint64(image.Keep[0]));
    __m128i a = _mm_setzero_si128();
    __m128i c = _mm_setzero_si128();
    const auto take = [&](std::size_t at) {
        const __m128i x = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + at)), keep);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + at), x);
        a = _mm_add_epi32(a, x);
        c = _mm_add_epi32(c, a);
    };
    // Two elements a step: the loop's own counting is most of the work of one.
    const std::size_t size = count * 16;
    std::size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        take(at);
        take(at + 16);
    }
    if (at < size)
        take(at);
    quint32 s1 = 0, s2 = 0;
    BlockSums(a, c, s1, s2);
    s2 += s1; // as ComputeHash32 ends a length of whole dwords
    return s1 ^ (s2 << 16);
#else
    CopyRawRun(dst, src, count, 16, image);
    return ComputeHash32(dst, count * 16);
#endif
}

// ---- checksum runs ---------------------------------------------------------------------------------------
// One running sum over the whole buffer (see PlaneSums.h), taken up to each array's start and end: an
// array's sums are the difference, every byte is summed once however deep it sits, and the lanes are reduced
// once per array. The writer fills in each checksum after its array, behind the stream, which took those four
// bytes as zero; their sums are kept apart and count for every range taken after they were written.

struct TRunSums {
    const unsigned char *base; // positions count from the buffer's start
    std::size_t limit = 0;     // the buffer's end: a block may be read up to it
    TPlaneStream stream;
    TPlaneSums written;

    struct TMark {
        TPlaneStream Stream;
        TPlaneSums Written;
    };

    bool writing = false;      // the bytes from the write position to limit are not written yet

    std::size_t At(const unsigned char *q) const { return std::size_t(q - base); }
    void StreamTo(const unsigned char *q)
    {
        std::size_t readable = limit;
        if (writing) {
            // The stream reads the rest of the block that q lies in: let those bytes be zero rather than
            // unwritten memory (the writer overwrites them next). Near the end it copies what it may read.
            static constexpr unsigned char kZero[32] = {};
            if (At(q) + 32 <= limit)
                std::memcpy(const_cast<unsigned char *>(q), kZero, 32);
            else
                readable = At(q);
        }
        StreamPlaneSums(stream, base, At(q), readable);
    }
    // Where an array's elements start.
    void Mark(TMark &mark, const unsigned char *q)
    {
        StreamTo(q);
        CopyPlaneStream(mark.Stream, stream);
        mark.Written = written;
    }
    // The sums of the bytes from the mark up to q.
    TPlaneSums Since(const TMark &mark, const unsigned char *q)
    {
        StreamTo(q);
        TPlaneSums sums = PlaneSumsBetween(mark.Stream, stream);
        sums += written;
        sums -= mark.Written;
        return sums;
    }
    // The four bytes at position at, behind the stream, that were zero when it took them.
    void Wrote(std::size_t at, const unsigned char (&bytes)[4])
    {
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t j = at + k;
            written.Bytes[j & 3] += bytes[k];
            written.Weighted[j & 3] += std::uint32_t(bytes[k]) * std::uint32_t(j >> 2);
        }
    }
};

// Where the writer of a file's encoding sends it: a buffer of a few megabytes, written out to the file each
// time it fills, instead of one buffer of the whole file's size (whose fresh pages the kernel would zero
// first, a third of the save of a large journal, and which would then be copied to the page cache cold).
struct TChunkSink {
    int fd = -1;
    unsigned char *buffer = nullptr;
    std::size_t capacity = 0;
    std::size_t bufferAt = 0; // the file position of buffer[0]
    bool failed = false;      // writing stopped; the walk goes on to its end without writing
    QString reason;
    QString path;             // the file's, for the messages

    void Fail(const QString &why)
    {
        if (!failed)
            reason = why;
        failed = true;
    }
};

// ---- writer ----------------------------------------------------------------------------------------------

// Copies a text's bytes (an even count). Most texts are a few characters (readings, units, names): copied in
// two overlapping moves of a fixed size, inline, instead of a call into the C library for every one.
inline void CopyTextBytes(unsigned char *dst, const void *from, std::size_t n)
{
    const auto *src = static_cast<const unsigned char *>(from);
    const auto two = [&]<std::size_t kMove>() { // the first and the last kMove bytes, n <= 2 * kMove
        std::memcpy(dst, src, kMove);
        std::memcpy(dst + n - kMove, src + n - kMove, kMove);
    };
    if (n > 32)
        std::memcpy(dst, src, n);
    else if (n >= 16)
        two.operator()<16>();
    else if (n >= 8)
        two.operator()<8>();
    else if (n >= 4)
        two.operator()<4>();
    else if (n == 2)
        two.operator()<2>();
}

// The fertiliser amounts of each plant, and the plants of each day, lie in allocations of their own: asked
// for two elements ahead, they are in the cache when written, instead of each starting a run of cache misses.
constexpr qsizetype kPrefetchAhead = 2;
template <class Elem> void PrefetchNested(const Elem &) {}
template <class Elem> void PrefetchArray(const QList<Elem> &a)
{
    const char *bytes = reinterpret_cast<const char *>(a.constData());
    const std::size_t size = std::size_t(a.size()) * sizeof(Elem);
    for (std::size_t at = 0; at < size; at += 64)
        __builtin_prefetch(bytes + at);
}
inline void PrefetchNested(const TReportPlantItem &e) { PrefetchArray(e.ReportSoilItems); }
inline void PrefetchNested(const TDayItem &e) { PrefetchArray(e.ReportPlantItems); }
// Writes into a buffer already sized by the sizer; pad bytes are zero.

struct TWriter {
    unsigned char *p;

    void Raw(const void *src, std::size_t n)
    {
        std::memcpy(p, src, n);
        p += n;
    }
    void Pad(int n)
    {
        std::memset(p, 0, std::size_t(n));
        p += n;
    }
    void VarUInt(quint32 v)
    {
        if (v < 0x80) // nearly every count and text length
            *p++ = static_cast<unsigned char>(v);
        else
            p += EncodeVarUInt32(v, p);
    }
    void U16(quint16 v)
    {
        qToLittleEndian(v, p);
        p += 2;
    }
    void U32(quint32 v)
    {
        qToLittleEndian(v, p);
        p += 4;
    }
    void I32(qint32 v) { U32(quint32(v)); }
    void F64(double v) { Raw(&v, 8); }
    void F80(long double v) { Raw(&v, 10); } // the x87 value is the first 10 bytes of a long double
    void Flag(bool v) { *p++ = v ? 1 : 0; }
    void Text(const QString &s)
    {
        const std::size_t bytes = std::size_t(s.size()) * 2;
        Room(bytes);
        VarUInt(quint32(bytes));
        CopyTextBytes(p, s.constData(), bytes); // utf16() would copy a literal's text to end it with a zero
        p += bytes;
    }
    TRunSums run;
    TChunkSink *sink = nullptr; // none: the buffer holds the whole encoding

    // Written to a sink, the buffer has room for n more bytes and for the fixed fields that the walk writes
    // before it asks again (it asks at every text, array and element).
    static constexpr std::size_t kSinkSlack = 64 * 1024;
    void Room(std::size_t n)
    {
        if (sink && std::size_t(sink->buffer + sink->capacity - p) < n + kSinkSlack)
            MakeRoom(n);
    }
    void MakeRoom(std::size_t n);
    // Sets the four bytes at file position at: in the buffer, or in the file when they were written out.
    void Put(std::size_t at, const unsigned char (&bytes)[4]);

    template <class Elem> void Blob(const QList<Elem> &a)
    {
        using Info = TDynArrayInfo<Elem>;
        if constexpr (Info::Kind == kDynArrayKindRaw)
            Room(std::size_t(a.size()) * Info::ElemSize);
        else
            Room(0);
        VarUInt(Info::ElemSize);
        *p++ = Info::Kind;
        VarUInt(quint32(a.size()));
        if (a.isEmpty())
            return;
        unsigned char *hashAt = p;
        p += 4;
        unsigned char *start = p;
        if constexpr (Info::Kind == kDynArrayKindRaw) {
            // Nothing nested: the checksum straight from the bytes, in place before the running sum of the
            // enclosing array gets to it.
            const auto *elements = reinterpret_cast<const unsigned char *>(a.constData());
            if (const TRawImage &image = RawImage<Elem>(); image.Whole && Info::ElemSize == 16) {
                qToLittleEndian(CopyRawRun16Hashed(p, elements, std::size_t(a.size()), image), hashAt);
                p += std::size_t(a.size()) * Info::ElemSize;
                return;
            } else if (image.Whole) {
                CopyRawRun(p, elements, std::size_t(a.size()), Info::ElemSize, image);
                p += std::size_t(a.size()) * Info::ElemSize;
            } else {
                for (const Elem &e : a)
                    Walk(*this, e);
            }
            qToLittleEndian(ComputeHash32(start, std::size_t(p - start)), hashAt);
            return;
        } else {
            std::memset(hashAt, 0, 4); // as the stream takes it; the checksum follows the elements
            // Positions, not pointers: written to a sink, the buffer moves on under the elements.
            const std::size_t hashPos = run.At(hashAt), startPos = run.At(start);
            TRunSums::TMark mark;
            run.Mark(mark, start);
            const Elem *e = a.constData();
            const qsizetype n = a.size();
            for (qsizetype i = 0; i < n; ++i) {
                if (i + kPrefetchAhead < n)
                    PrefetchNested(e[i + kPrefetchAhead]);
                Room(0);
                Walk(*this, e[i]);
            }
            unsigned char hash[4];
            qToLittleEndian(HashFromPlaneSums(run.Since(mark, p), startPos, run.At(p) - startPos), hash);
            Put(hashPos, hash);
            run.Wrote(hashPos, hash);
        }
    }
};

// The buffer's position 0 lies bufferAt bytes before its start: the stream and the checksums count from the
// file's start.
inline const unsigned char *SinkBase(const TChunkSink &s)
{
    return reinterpret_cast<const unsigned char *>(reinterpret_cast<std::uintptr_t>(s.buffer) - s.bufferAt);
}

void TWriter::MakeRoom(std::size_t n)
{
    TChunkSink &s = *sink;
    // The stream takes everything written so far; the bytes of the block it stopped in stay for it to read.
    run.StreamTo(p);
    const std::size_t keep = run.stream.At & ~std::size_t(31);
    const std::size_t used = std::size_t(p - s.buffer);
    if (keep > s.bufferAt) {
        const std::size_t out = keep - s.bufferAt;
        QString why;
        if (!s.failed && !WriteAllToFile(s.fd, reinterpret_cast<const char *>(s.buffer), out, &why, s.path))
            s.Fail(why);
        std::memmove(s.buffer, s.buffer + out, used - out);
        p -= out;
        s.bufferAt = keep;
    }
    const std::size_t left = std::size_t(p - s.buffer);
    if (s.capacity - left < n + kSinkSlack) {
        // A text or an array larger than the buffer: the buffer grows to hold it.
        const std::size_t capacity = std::max(s.capacity * 2, left + n + kSinkSlack);
        auto *bigger = static_cast<unsigned char *>(std::malloc(capacity));
        if (!bigger)
            throw std::bad_alloc();
        std::memcpy(bigger, s.buffer, left);
        std::free(s.buffer);
        s.buffer = bigger;
        s.capacity = capacity;
        p = bigger + left;
    }
    run.base = SinkBase(s);
    run.limit = s.bufferAt + s.capacity;
}

void TWriter::Put(std::size_t at, const unsigned char (&bytes)[4])
{
    if (!sink) {
        std::memcpy(const_cast<unsigned char *>(run.base) + at, bytes, 4);
        return;
    }
    TChunkSink &s = *sink;
    // The positions rise, so the bytes behind the buffer (in the file already) are the first ones: one write.
    const std::size_t behind = at < s.bufferAt ? std::min<std::size_t>(4, s.bufferAt - at) : 0;
    if (behind < 4)
        std::memcpy(s.buffer + (at + behind - s.bufferAt), bytes + behind, 4 - behind);
    for (std::size_t done = 0; done < behind && !s.failed;) {
        const ssize_t n = ::pwrite(s.fd, bytes + done, behind - done, off_t(at + done));
        if (n > 0)
            done += std::size_t(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            s.Fail(n < 0 ? FileErrorReason(errno)
                         : QStringLiteral(u"%1: не удалось записать контрольную сумму").arg(s.path));
    }
}

// ---- reader ----------------------------------------------------------------------------------------------

// A text or list over pooled bytes (SharedBytes.h), which are never freed.
inline QString RawText(const void *shared, qsizetype units)
{
    return QString(QString::DataPointer(nullptr, static_cast<char16_t *>(const_cast<void *>(shared)), units));
}
template <class Elem> QList<Elem> RawList(const void *shared, qsizetype count)
{
    return QList<Elem>(
        QArrayDataPointer<Elem>(nullptr, static_cast<Elem *>(const_cast<void *>(shared)), count));
}
// to = from, without the out-of-line assignment when from holds pooled bytes.
inline void AssignShared(QString &to, const QString &from)
{
    if (from.data_ptr().isMutable()) {
        to = from;
    } else {
        QString raw = RawText(from.constData(), from.size());
        to.swap(raw);
    }
}
// A non-empty list over raw data is the only kind without an allocated capacity.
template <class Elem> bool IsPooled(const QList<Elem> &list) { return list.capacity() == 0 && !list.isEmpty(); }
template <class Elem> void AssignShared(QList<Elem> &to, const QList<Elem> &from)
{
    if (!IsPooled(from)) {
        to = from;
    } else {
        QList<Elem> raw = RawList<Elem>(from.constData(), from.size());
        to.swap(raw);
    }
}

// The elements of a raw array, whose bytes were all checked before: the same fields without a check each.

struct TRawReader {
    const unsigned char *p;

    void Raw(void *dst, std::size_t n)
    {
        std::memcpy(dst, p, n);
        p += n;
    }
    void Pad(int n) { p += n; }
    void U16(quint16 &v)
    {
        v = qFromLittleEndian<quint16>(p);
        p += 2;
    }
    void U32(quint32 &v)
    {
        v = qFromLittleEndian<quint32>(p);
        p += 4;
    }
    void I32(qint32 &v)
    {
        quint32 u = 0;
        U32(u);
        v = qint32(u);
    }
    void F64(double &v) { Raw(&v, 8); }
    void F80(long double &v)
    {
        v = 0; // clears the bytes beyond the 10 of the value
        Raw(&v, 10);
    }
    void Flag(bool &v) { v = *p++ != 0; }
};

// Any failed check sets ok = false; from then on nothing more is read and the caller drops the result.

// Whether two runs of n bytes (n even, 2 to 80: a short text's code units) are equal, in two overlapping
// loads for the lengths that nearly every short text has, without a call.
inline bool SameShortBytes(const void *a, const void *b, std::size_t n)
{
    const auto *x = static_cast<const unsigned char *>(a);
    const auto *y = static_cast<const unsigned char *>(b);
    const auto same = [&](std::size_t at, auto word) {
        decltype(word) u, v;
        std::memcpy(&u, x + at, sizeof u);
        std::memcpy(&v, y + at, sizeof v);
        return u == v;
    };
    if (n > 16)
        return std::memcmp(x, y, n) == 0;
    if (n >= 8)
        return same(0, quint64()) && same(n - 8, quint64());
    if (n >= 4)
        return same(0, quint32()) && same(n - 4, quint32());
    return same(0, quint16());
}

struct TReader {
    TReader(const unsigned char *buffer, const unsigned char *from, const unsigned char *to)
        : p(from), end(to), run{buffer, std::size_t(to - buffer), {}, {}, false}
    {
    }

    const unsigned char *p;
    const unsigned char *end;
    bool ok = true;
    TRunSums run;

    std::size_t Left() const { return std::size_t(end - p); }
    bool Take(std::size_t n)
    {
        if (!ok || Left() < n)
            return ok = false;
        return true;
    }
    // A field of n bytes, read as the raw reader reads it once the bytes are there.
    template <class Read> void Field(std::size_t n, Read read)
    {
        if (!Take(n))
            return;
        TRawReader raw{p};
        read(raw);
        p = raw.p;
    }
    void Raw(void *dst, std::size_t n)
    {
        Field(n, [&](TRawReader &r) { r.Raw(dst, n); });
    }
    void Pad(int n)
    {
        Field(std::size_t(n), [&](TRawReader &r) { r.Pad(n); });
    }
    [[gnu::always_inline]] bool VarUInt(quint32 &v)
    {
        if (ok && p < end && *p < 0x80) [[likely]] { // one byte: nearly every count and text length
            v = *p++;
            return true;
        }
        if (ok && !DecodeVarUInt32(p, end, v))
            ok = false;
        return ok;
    }
    void U16(quint16 &v)
    {
        Field(2, [&](TRawReader &r) { r.U16(v); });
    }
    void U32(quint32 &v)
    {
        Field(4, [&](TRawReader &r) { r.U32(v); });
    }
    void I32(qint32 &v)
    {
        Field(4, [&](TRawReader &r) { r.I32(v); });
    }
    void F64(double &v)
    {
        Field(8, [&](TRawReader &r) { r.F64(v); });
    }
    void F80(long double &v)
    {
        v = 0; // a failed read leaves zero, as before
        Field(10, [&](TRawReader &r) { r.F80(v); });
    }
    void Flag(bool &v)
    {
        Field(1, [&](TRawReader &r) { r.Flag(v); });
    }
    void Text(QString &s)
    {
        quint32 bytes = 0;
        if (!VarUInt(bytes) || !Take(bytes))
            return;
        // An odd byte count keeps its whole code units; the reader still moves past every byte.
        const qsizetype units = qsizetype(bytes / 2);
        if (units == 0) {
            s.clear();
        } else if (units <= kSharedTextUnits) {
            // Short texts repeat from record to record (readings, units, names): an equal text read
            // shortly before is shared instead of allocated again.
            // Two slots per text: a text read only once (a photo's name, a note) replaces one that was not
            // seen twice rather than one that is pooled.
            const std::size_t slot = (std::size_t(units) * 31 + p[0] + 7u * p[bytes - 1] + 3u * p[bytes / 2]) & (kSeenSlots - 1);
            const auto equal = [&](const QString &t) {
                return t.size() == units && SameShortBytes(t.constData(), p, std::size_t(units) * 2);
            };
            QString *found = &fSeen[slot][0];
            if (!equal(*found)) {
                found = &fSeen[slot][1];
                if (!equal(*found)) {
                    found = fSeen[slot][0].data_ptr().isMutable() ? &fSeen[slot][0] : &fSeen[slot][1];
                    found->clear();
                }
            }
            QString &seen = *found;
            if (seen.isEmpty()) {
                QString text(units, Qt::Uninitialized);
                std::memcpy(text.data(), p, std::size_t(units) * 2);
                seen = std::move(text);
            } else if (seen.data_ptr().isMutable()) {
                // Seen twice: from now on the process-wide copy, whose copies count no references.
                if (const void *shared = ShareBytes(p, std::size_t(units) * 2))
                    seen = RawText(shared, units);
            }
            AssignShared(s, seen);
        } else {
            s.resize(units);
            std::memcpy(s.data(), p, std::size_t(units) * 2);
        }
        p += bytes;
    }
    static constexpr qsizetype kSharedTextUnits = 40;
    static constexpr std::size_t kSeenSlots = 64; // a power of two: the slot is a mask of the hash
    QString fSeen[kSeenSlots][2];
    template <class Elem> void Blob(QList<Elem> &a)
    {
        using Info = TDynArrayInfo<Elem>;
        a.clear();
        quint32 elemSize = 0;
        quint32 count = 0;
        if (!VarUInt(elemSize) || elemSize != Info::ElemSize || !Take(1) || *p++ != Info::Kind
            || !VarUInt(count)) {
            ok = false;
            return;
        }
        if (quint64(count) * Info::ElemSize > kDynArrayMaxBytes) {
            ok = false;
            return;
        }
        if (count == 0)
            return;
        quint32 stored = 0;
        U32(stored);
        if (!ok)
            return;
        // Never size an array that the remaining bytes cannot hold: a raw element takes its full size, a
        // record at least the size of its emptiest form (all texts empty, all nested arrays empty).
        const quint64 least = quint64(count) * MinElementSize<Elem>();
        if (least > Left()) {
            ok = false;
            return;
        }
        const unsigned char *start = p;
        if constexpr (Info::Kind == kDynArrayKindRaw) {
            // Equal runs repeat (most days give a plant no fertiliser at all): an array whose bytes equal
            // those of one read shortly before shares that array instead of holding a copy.
            const std::size_t size = std::size_t(count) * Info::ElemSize;
            TSeenRun<Elem> &seen = std::get<TSeenRuns<Elem>>(fSeenRuns).Slots[stored % kSeenRunSlots];
            if (seen.Size == size && seen.Hash == stored && std::memcmp(seen.Bytes, p, size) == 0) {
                if (!IsPooled(seen.Array)) { // seen twice: as for texts
                    static_assert(std::is_trivially_copyable_v<Elem> && alignof(Elem) <= 16);
                    if (const void *shared = ShareBytes(seen.Array.constData(), std::size_t(count) * sizeof(Elem)))
                        seen.Array = RawList<Elem>(shared, count);
                }
                AssignShared(a, seen.Array);
                p += size; // the same bytes as those checked before: they sum to the same checksum
                return;
            }
        }
        TRunSums::TMark mark;
        if constexpr (Info::Kind == kDynArrayKindRaw) {
            // Nothing nested: checked straight from the bytes, before anything is allocated for them.
            if (ComputeHash32(p, std::size_t(count) * Info::ElemSize) != stored) {
                ok = false;
                return;
            }
        } else {
            run.Mark(mark, start);
        }
        a.resize(qsizetype(count));
        Elem *e = a.data();
        if constexpr (Info::Kind == kDynArrayKindRaw) {
            // Every element has its full size, and the bytes for all of them were checked above.
            if (const TRawImage &image = RawImage<Elem>(); image.Whole) {
                CopyRawRun(reinterpret_cast<unsigned char *>(e), p, count, Info::ElemSize, image);
                p += std::size_t(count) * Info::ElemSize;
            } else {
                TRawReader raw{p};
                for (quint32 i = 0; i < count; ++i)
                    Walk(raw, e[i]);
                p = raw.p;
            }
        } else {
            for (quint32 i = 0; i < count && ok; ++i)
                Walk(*this, e[i]);
        }
        if constexpr (Info::Kind != kDynArrayKindRaw) {
            if (ok && HashFromPlaneSums(run.Since(mark, p), run.At(start), std::size_t(p - start)) != stored)
                ok = false;
        }
        if (!ok) {
            a.clear();
            return;
        }
        if constexpr (Info::Kind == kDynArrayKindRaw)
            std::get<TSeenRuns<Elem>>(fSeenRuns).Slots[stored % kSeenRunSlots] = {a, start, std::size_t(p - start),
                                                                                 stored};
    }
    // The raw arrays read last, by checksum: the array, and where its bytes lie in the buffer.
    template <class Elem> struct TSeenRun {
        QList<Elem> Array;
        const unsigned char *Bytes = nullptr;
        std::size_t Size = 0;
        quint32 Hash = 0;
    };
    static constexpr quint32 kSeenRunSlots = 31;
    template <class Elem> struct TSeenRuns {
        TSeenRun<Elem> Slots[kSeenRunSlots];
    };
    std::tuple<TSeenRuns<TReportElectroItem>, TSeenRuns<TReportSoilItem>, TSeenRuns<TChartPointItem>,
               TSeenRuns<TVarChartSerieItem>>
        fSeenRuns;
};

// Writes the blob of a, size bytes as the sizer gave, at `at` of the buffer that starts at base.
template <class Elem> void WriteBlobAt(unsigned char *base, unsigned char *at, qint64 size, const QList<Elem> &a)
{
    TWriter w{at, {base, std::size_t(at - base) + std::size_t(size), {}, {}, true}};
    w.Blob(a);
    // The walk is the same for both passes; a mismatch would be a fault in the record forms above.
    Q_ASSERT(w.p == at + size);
    Q_UNUSED(size);
}

template <class Elem> qsizetype AppendBlob(QByteArray &out, const QList<Elem> &a)
{
    const qint64 size = BlobSize(a);
    const qsizetype at = out.size();
    out.resize(at + qsizetype(size));
    unsigned char *buffer = reinterpret_cast<unsigned char *>(out.data());
    WriteBlobAt(buffer, buffer + at, size, a);
    return out.size();
}

template <class Elem> bool LoadBlob(const char *data, std::size_t size, QList<Elem> &a, std::size_t *pos)
{
    const std::size_t from = pos ? *pos : 0;
    a.clear();
    if (from > size)
        return false;
    const auto *base = reinterpret_cast<const unsigned char *>(data);
    TReader r{base, base + from, base + size};
    QList<Elem> loaded;
    r.Blob(loaded);
    if (!r.ok)
        return false;
    a.swap(loaded);
    if (pos)
        *pos = std::size_t(r.p - base);
    return true;
}

// The blob encoded straight into the open file, through a buffer of a few megabytes (TChunkSink): the same
// bytes as SaveArray's, with no copy of the whole file in memory.
constexpr std::size_t kSinkChunk = std::size_t(4) << 20;

template <class Elem> bool WriteBlobTo(int fd, const QString &path, const QList<Elem> &a, QString *reason)
{
    TChunkSink sink;
    sink.fd = fd;
    sink.path = path;
    sink.capacity = kSinkChunk;
    sink.buffer = static_cast<unsigned char *>(std::malloc(kSinkChunk));
    if (!sink.buffer) {
        *reason = FileErrorReason(ENOMEM);
        return false;
    }
    try {
        TWriter w{sink.buffer, {sink.buffer, kSinkChunk, {}, {}, true}, &sink};
        w.Blob(a);
        QString why;
        if (!sink.failed
            && !WriteAllToFile(fd, reinterpret_cast<const char *>(sink.buffer), std::size_t(w.p - sink.buffer), &why,
                               path))
            sink.Fail(why);
    } catch (const std::bad_alloc &) {
        sink.Fail(FileErrorReason(ENOMEM));
    }
    std::free(sink.buffer);
    if (sink.failed)
        *reason = sink.reason;
    return !sink.failed;
}

template <class Elem> bool SaveBlobToFile(const QString &path, const QList<Elem> &a, QString *error)
{
    return WriteFileAtomicallyWith(path, [&](int fd, QString *reason) { return WriteBlobTo(fd, path, a, reason); },
                                   error);
}

template <class Elem> bool LoadBlobFromFile(const QString &path, QList<Elem> &a)
{
    a.clear();
    if (!QFileInfo(path).isFile())
        return false;
    // Read into memory rather than mapped: a mapped file that shrinks or vanishes while it is decoded (copied
    // over in place by another program, a removed stick, a network share) would end the program with SIGBUS
    // instead of a load failure.
    // A file larger than the memory to be had (a damaged file system can give a file any size) is as damaged
    // as any other: the load fails instead of the program ending.
    try {
        TFileBytes bytes;
        if (!bytes.Read(path))
            return false;
        return LoadBlob(bytes.Data(), bytes.Size(), a, nullptr);
    } catch (const std::bad_alloc &) {
        a.clear();
        return false;
    }
}

} // namespace

#define SPROUT_DYNARRAY_IMPL(Arr)                                                                          \
    qint64 ArraySavedSize(const Arr &array) { return BlobSize(array); }                                   \
    QByteArray SaveArray(const Arr &array)                                                                \
    {                                                                                                      \
        QByteArray out;                                                                                    \
        AppendBlob(out, array);                                                                            \
        return out;                                                                                        \
    }                                                                                                      \
    qsizetype AppendArray(QByteArray &out, const Arr &array) { return AppendBlob(out, array); }           \
    bool LoadArray(const QByteArray &src, Arr &array, qsizetype *pos)                                     \
    {                                                                                                      \
        if (pos && *pos < 0) {                                                                             \
            array.clear();                                                                                 \
            return false;                                                                                  \
        }                                                                                                  \
        std::size_t at = pos ? std::size_t(*pos) : 0;                                                      \
        if (!LoadBlob(src.constData(), std::size_t(src.size()), array, &at))                              \
            return false;                                                                                  \
        if (pos)                                                                                           \
            *pos = qsizetype(at);                                                                          \
        return true;                                                                                       \
    }                                                                                                      \
    bool LoadArray(const char *data, std::size_t size, Arr &array, std::size_t *pos)                      \
    {                                                                                                      \
        return LoadBlob(data, size, array, pos);                                                           \
    }
SPROUT_DYNARRAY_IMPL(TSproutholdProjects)
SPROUT_DYNARRAY_IMPL(TElectroItems)
SPROUT_DYNARRAY_IMPL(TPlantItems)
SPROUT_DYNARRAY_IMPL(TSoilItems)
SPROUT_DYNARRAY_IMPL(TDayItems)
SPROUT_DYNARRAY_IMPL(TReportElectroItems)
SPROUT_DYNARRAY_IMPL(TReportRemindItems)
SPROUT_DYNARRAY_IMPL(TReportPhotoItems)
SPROUT_DYNARRAY_IMPL(TReportPlantItems)
SPROUT_DYNARRAY_IMPL(TReportSoilItems)
SPROUT_DYNARRAY_IMPL(TSproutholdCharts)
SPROUT_DYNARRAY_IMPL(TChartSerieItems)
SPROUT_DYNARRAY_IMPL(TChartPointItems)
SPROUT_DYNARRAY_IMPL(TSchemeItems)
SPROUT_DYNARRAY_IMPL(TGalleryItems)
SPROUT_DYNARRAY_IMPL(TMediaItems)
SPROUT_DYNARRAY_IMPL(TGrowJournalExportTemplates)
#undef SPROUT_DYNARRAY_IMPL

#define SPROUT_DYNARRAY_FILE_IMPL(Arr)                                                                     \
    bool SaveArrayToFile(const QString &path, const Arr &array, QString *error)                           \
    {                                                                                                      \
        return SaveBlobToFile(path, array, error);                                                        \
    }                                                                                                      \
    bool LoadArrayFromFile(const QString &path, Arr &array) { return LoadBlobFromFile(path, array); }
SPROUT_DYNARRAY_FILE_IMPL(TSproutholdProjects)
SPROUT_DYNARRAY_FILE_IMPL(TSproutholdCharts)
SPROUT_DYNARRAY_FILE_IMPL(TSchemeItems)
SPROUT_DYNARRAY_FILE_IMPL(TGalleryItems)
SPROUT_DYNARRAY_FILE_IMPL(TGrowJournalExportTemplates)
#undef SPROUT_DYNARRAY_FILE_IMPL

} // namespace sprout
