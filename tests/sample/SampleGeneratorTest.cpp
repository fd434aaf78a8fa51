/*
 * Checks the generated sample measurements as a model, as a file and as pictures. One bundled list
 * is generated for the whole suite and shared by its tests, which only read it. It is compared
 * field by field with the file the build made, written again for a byte comparison, counted for
 * the cases it has to cover, and its pictures are decoded to see whether the marks fit the crack.
 * A last test, outside the fixture, compares generators with equal and different seeds.
 */
#include "sample/SampleGenerator.h"

#include "DatBuilder.h"
#include "dat/DatReader.h"
#include "dat/DatWriter.h"
#include "encoding/TextCodec.h"
#include "fs/FilePath.h"
#include "render/PictureDecoder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <set>

namespace kerfan::sample {
namespace {

// Compares one point field by field, with texts as raw bytes and floats exactly, since a value
// that is stored and read back should not change at all. Both points must have a picture object,
// even without a width, because pPicture is dereferenced unconditionally.
void ExpectSamePoint(const IMAGEINFO& expected, const IMAGEINFO& actual) {
    EXPECT_EQ(expected.strSerial, actual.strSerial);
    EXPECT_EQ(expected.strName.Bytes(), actual.strName.Bytes());
    EXPECT_EQ(expected.strWidthTime, actual.strWidthTime);
    EXPECT_EQ(expected.pPicture->byData, actual.pPicture->byData);
    EXPECT_EQ(expected.pPicture->nDataLen, actual.pPicture->nDataLen);
    EXPECT_EQ(expected.nX1, actual.nX1);
    EXPECT_EQ(expected.nY1, actual.nY1);
    EXPECT_EQ(expected.nX2, actual.nX2);
    EXPECT_EQ(expected.nY2, actual.nY2);
    EXPECT_EQ(expected.fWidthPx, actual.fWidthPx);
    EXPECT_EQ(expected.byDepthBlock(), actual.byDepthBlock());
    EXPECT_EQ(expected.strRemark.Bytes(), actual.strRemark.Bytes());
}

// Compares two lists in order. The size checks are assertions because the loops index both sides
// with one counter; a failed one leaves this function only, and the calling test goes on. The
// traces name the component and point in any failure reported from ExpectSamePoint.
void ExpectSameComponents(const ComponentList& expected, const ComponentList& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t c = 0; c < expected.size(); ++c) {
        SCOPED_TRACE("component " + std::to_string(c));
        const COMPOTENT& e = *expected[c];
        const COMPOTENT& a = *actual[c];
        EXPECT_EQ(e.strName.Bytes(), a.strName.Bytes());
        EXPECT_EQ(e.nTestType, a.nTestType);
        EXPECT_EQ(e.strCreateTime, a.strCreateTime);
        EXPECT_EQ(e.nPointCount, a.nPointCount);
        EXPECT_EQ(e.nAuxValue, a.nAuxValue);
        EXPECT_EQ(e.fScale, a.fScale);
        EXPECT_EQ(e.fMaxWidth, a.fMaxWidth);
        EXPECT_EQ(e.fMinWidth, a.fMinWidth);
        EXPECT_EQ(e.fAvgWidth, a.fAvgWidth);
        EXPECT_EQ(e.fMaxDepth, a.fMaxDepth);
        EXPECT_EQ(e.fMinDepth, a.fMinDepth);
        EXPECT_EQ(e.fAvgDepth, a.fAvgDepth);
        EXPECT_EQ(e.strRemark.Bytes(), a.strRemark.Bytes());
        ASSERT_EQ(e.arrPoints.size(), a.arrPoints.size());
        for (std::size_t p = 0; p < e.arrPoints.size(); ++p) {
            SCOPED_TRACE("point " + std::to_string(p));
            ExpectSamePoint(*e.arrPoints[p], *a.arrPoints[p]);
        }
    }
}

// Grey value of the pixel nearest to a fractional position: 103.5 rounds to 104. The rounded
// position must lie inside the image.
int Luminance(const QImage& image, double x, double y) {
    return qGray(image.pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))));
}

// Holds the list that the tests share. It is generated once before the first test and deleted
// after the last, so a test that altered it would affect those that run later.
class SampleGeneratorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto components = SampleGenerator().Bundled();
        ASSERT_TRUE(components.has_value()) << "no JPEG writer";
        s_bundled = new ComponentList(std::move(*components));
    }
    static void TearDownTestSuite() {
        delete s_bundled;
        s_bundled = nullptr;
    }

    static ComponentList* s_bundled;
};

ComponentList* SampleGeneratorTest::s_bundled = nullptr;

// The file the build made comes from a separate run of kerfan-sample: equal bytes show the
// generator is deterministic across processes, and reading it back gives the generated model.
TEST_F(SampleGeneratorTest, BuiltSampleFileIsTheGeneratedModel) {
    const ReadResult read = ReadDatPath(KERFAN_SAMPLE_FILE);
    ASSERT_TRUE(read.Ok());
    ExpectSameComponents(*s_bundled, read.components);

    // Writing the model again and comparing bytes also catches differences in parts of the file
    // that the field comparison does not look at.
    test::TempDir dir;
    const std::string again = PathToUtf8(dir / "again.dat");
    ASSERT_TRUE(WriteDatFile(*s_bundled, again, true).Succeeded());
    // A plain truth check keeps a failure short; EXPECT_EQ would print the contents of both files.
    EXPECT_TRUE(test::ReadBytes(PathFromUtf8(KERFAN_SAMPLE_FILE)) ==
                test::ReadBytes(PathFromUtf8(again)));
}

TEST_F(SampleGeneratorTest, BundledSampleCoversTheCasesTheProgramMeets) {
    const ComponentList& components = *s_bundled;
    ASSERT_EQ(components.size(), 4U);
    std::set<int> testTypes;
    int points = 0;
    int depthOnly = 0;
    int widthAndDepth = 0;
    int remarks = 0;
    for (std::size_t c = 0; c < components.size(); ++c) {
        const COMPOTENT& component = *components[c];
        // Component names are compared as stored, in UTF-8, while point names below are converted
        // first. Index 2 gives 构件C.
        EXPECT_EQ(component.strName.Bytes(), "构件" + std::string(1, static_cast<char>('A' + c)));
        testTypes.insert(component.nTestType);
        remarks += component.strRemark.empty() ? 0 : 1;
        for (std::size_t p = 0; p < component.arrPoints.size(); ++p) {
            const IMAGEINFO& point = *component.arrPoints[p];
            ++points;
            EXPECT_EQ(point.strName.ToUtf8(), "测点" + std::to_string(p + 1));
            // Serials run on through all components, whereas the numbers in the names restart at 1
            // in each. The counter has already been raised here, so the first serial is 1.
            EXPECT_EQ(point.strSerial, std::to_string(points));
            remarks += point.strRemark.empty() ? 0 : 1;
            if (point.HasDepth()) {
                EXPECT_GE(point.dDepth(), 8.0);
                // A full date and time such as 2013-05-01 09:00:00 has 19 characters.
                EXPECT_EQ(point.szDepthTime().size(), 19U);
            }
            if (!point.HasWidth() && point.HasDepth())
                ++depthOnly;
            if (point.HasWidth() && point.HasDepth())
                ++widthAndDepth;
        }
    }
    // Comparing sets requires each of the three test types to occur and no other; with four
    // components, one type comes up twice.
    EXPECT_EQ(testTypes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(points, 12);
    EXPECT_EQ(depthOnly, 1);
    EXPECT_GE(widthAndDepth, 3);
    EXPECT_GE(remarks, 4);

    // A depth-only first point gives its component the depth time; an empty one has no time.
    const COMPOTENT& depthFirst = *components[2];
    EXPECT_FALSE(depthFirst.arrPoints[0]->HasWidth());
    EXPECT_EQ(depthFirst.strCreateTime, depthFirst.arrPoints[0]->szDepthTime());
    EXPECT_TRUE(components[3]->arrPoints.empty());
    EXPECT_EQ(components[3]->strCreateTime, kNoTime);
    EXPECT_GT(components[0]->fMaxWidth, components[0]->fMinWidth);
    EXPECT_GT(components[0]->fAvgDepth, 0.0F);
}

// Every picture is a 640 × 480 JPEG of moderate size whose marks sit on the crack's two edges:
// dark between them, concrete just beyond them.
TEST_F(SampleGeneratorTest, PicturesDecodeAndMarksSpanTheCrack) {
    for (const auto& component : *s_bundled) {
        for (const auto& point : component->arrPoints) {
            // The checks below need marks and divide by fWidthPx, so points without a width are
            // left out.
            if (!point->HasWidth())
                continue;
            SCOPED_TRACE(component->strName.ToUtf8() + " " + point->strName.ToUtf8());
            EXPECT_GT(point->pPicture->nDataLen, 30 * 1024);
            EXPECT_LT(point->pPicture->nDataLen, 100 * 1024);
            const QImage image = DecodePicture(*point->pPicture).image;
            // Stops before any pixel is read if decoding gave no image or one of another size.
            ASSERT_EQ(image.size(), QSize(640, 480));

            EXPECT_GE(point->fWidthPx, 3.0F);
            EXPECT_LE(point->fWidthPx, 30.0F);
            // Step of about one pixel from mark 1 towards mark 2, provided fWidthPx is the
            // distance between them. With marks at (100, 50) and (110, 50) and a width of 10 the
            // step is (1, 0), so the samples lie at x 94 and 116, six pixels outside the marks,
            // with the middle at 105.
            const double dx = (point->nX2 - point->nX1) / static_cast<double>(point->fWidthPx);
            const double dy = (point->nY2 - point->nY1) / static_cast<double>(point->fWidthPx);
            const double midX = (point->nX1 + point->nX2) / 2.0;
            const double midY = (point->nY1 + point->nY2) / 2.0;
            const int inside = Luminance(image, midX, midY);
            const int before = Luminance(image, point->nX1 - 6 * dx, point->nY1 - 6 * dy);
            const int after = Luminance(image, point->nX2 + 6 * dx, point->nY2 + 6 * dy);
            // The middle must be dark in itself and clearly darker than both sides: with 60
            // inside, each side needs at least 101.
            EXPECT_LT(inside, 75);
            EXPECT_GT(before, inside + 40);
            EXPECT_GT(after, inside + 40);
        }
    }
}

// Two separate generators with the same seed must agree in every compared field, so the result
// depends on the seed and not on state shared between them.
TEST(SampleGeneratorManyPointsTest, OneComponentOfDistinctPicturesSameForSameSeed) {
    const auto first = SampleGenerator(7).ManyPoints(3);
    const auto second = SampleGenerator(7).ManyPoints(3);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->size(), 1U);
    const COMPOTENT& component = *first->front();
    EXPECT_EQ(component.strName.Bytes(), "构件A");
    ASSERT_EQ(component.arrPoints.size(), 3U);
    EXPECT_EQ(component.nPointCount, 3);
    EXPECT_TRUE(std::all_of(component.arrPoints.begin(), component.arrPoints.end(),
                            [](const auto& point) { return point->HasWidth(); }));
    EXPECT_NE(component.arrPoints[0]->pPicture->byData, component.arrPoints[1]->pPicture->byData);
    ExpectSameComponents(*first, *second);

    // One point is enough here, as only the first pictures of the two seeds are compared.
    const auto other = SampleGenerator(8).ManyPoints(1);
    ASSERT_TRUE(other);
    EXPECT_NE(other->front()->arrPoints[0]->pPicture->byData,
              component.arrPoints[0]->pPicture->byData);
}

} // namespace
} // namespace kerfan::sample
