// The hand-authored paged strip: its glide to the first page, the snap and the drag limits with
// its authored page count and width.

#include "pages_fixture.h"

#include "engine/core/game_object.h"
#include "ui/pages.h"

#include <gtest/gtest.h>

namespace Loomwork::UI::Testing {
namespace {

class HandPagesTest : public PagesTest {
protected:
    // Three authored pages 660 wide, 40 apart, with nothing that turns them but the finger.
    Pages* CreatePages()
    {
        Engine::GameObject* strip = CreateStrip();
        for (int i = 0; i < 3; ++i) {
            Engine::RectTransform* page = Element("Page " + std::to_string(i + 1), strip, {}, {660, 700});
            page->gameObject().AddComponent<Engine::Image>()->color = {0, 0, 0, 0};
        }
        auto* pages = strip->AddComponent<Pages>();
        strip->SetActive(true);
        return pages;
    }
};

TEST_F(HandPagesTest, ItGlidesToTheFirstPageFromWhereItWasAuthored)
{
    Pages* pages = CreatePages();
    EXPECT_EQ(pages->TargetPosition(), Engine::Vec2(PagePos(1), 0));
    EXPECT_EQ(StripX(), 123) << "not moved at once";
    StepFrames(1);
    EXPECT_LT(StripX(), 123);
    EXPECT_GT(StripX(), PagePos(1));
    StepSeconds(3);
    EXPECT_NEAR(StripX(), PagePos(1), 0.01f);
}

TEST_F(HandPagesTest, ItSnapsAndStopsAtItsAuthoredPageCount)
{
    struct Case {
        int pagesCount;
        float travel;
        float heldAt;
        int to;
    } cases[] = {
        {3, -349, -699, 1},   {3, -351, -701, 2}, {3, -1049, -1399, 2}, {3, -1051, -1401, 3},
        {3, -5000, -2100, 3}, {3, 3000, 0, 1},    {5, -5000, -3500, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pagesCount << " pages, by " << c.travel);
        Pages* pages = CreatePages();
        pages->pagesCount = c.pagesCount;
        StepSeconds(3); // the glide ends a hair's breadth short of the page: no case sits on a half
        Swipe(c.travel / 2, true);
        EXPECT_NEAR(pages->TargetPosition().x, c.heldAt, 0.01f);
        Release(Screen({0, 0}) + Engine::Vec2{c.travel / 2, 0});
        EXPECT_EQ(pages->TargetPosition(), Engine::Vec2(PagePos(c.to), 0));
        runtime().Destroy(stripRect->transform().parent() ? &stripRect->transform().parent()->gameObject() : nullptr);
        StepFrames(1);
    }
}

} // namespace
} // namespace Loomwork::UI::Testing
