#pragma once
// Fills a paged layout with `count` copies of a template, for trying a layout out.

#include "engine/core/component.h"
#include "ui/pages_layout/pages_layout_group.h"

namespace Loomwork::UI::PagesLayout {

class PageLayoutTester : public Engine::Component {
    KORVEND_COMPONENT(PageLayoutTester)
public:
    Engine::Ref<Engine::GameObject> slotPrefab;
    int count = 21;
    Engine::Ref<PagesLayoutGroup> pagesLayoutGroup;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("slotPrefab", slotPrefab)("count", count)("pagesLayoutGroup", pagesLayoutGroup);
    }

    void Awake() override;
};

} // namespace Loomwork::UI::PagesLayout
