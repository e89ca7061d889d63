#pragma once
// Shows which page of a paged layout is in view, "2 / 7" by default ({0} the page, {1} the count),
// following the page the strip is at or turning to; empty while the layout has fewer than two pages.

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "ui/pages_layout/pages_layout_group.h"

#include <string>

namespace Loomwork::UI::PagesLayout {

class PageNumberText : public Engine::Component {
    KORVEND_COMPONENT(PageNumberText)
public:
    Engine::Ref<PagesLayoutGroup> pagesLayoutGroup;
    Engine::Ref<Engine::Text> text; // the one on this object when none is set
    std::string format = "{0} / {1}";

    void Describe(Engine::FieldVisitor& v) override
    {
        v("pagesLayoutGroup", pagesLayoutGroup)("text", text)("format", format);
    }

    void Awake() override;
    void LateUpdate() override;

    // `format` with the page and the count put in.
    static std::string Format(const std::string& format, int page, int count);
};

} // namespace Loomwork::UI::PagesLayout
