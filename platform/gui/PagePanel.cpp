/*
 * Shows only the current page's controls of a panel. place() records a control's panel and page,
 * keeps a weak reference to it and lets the control apply its own visibility. pageContainer()
 * builds, on the first request for the panel's window, one container per page on the window's
 * content. setValue() then shows one container and hides the rest. Containers watches the content
 * and the containers so each container keeps the content's size and a mask that fits its visible
 * controls. The destructor moves surviving controls back onto the content before it deletes the
 * containers.
 */
#include "platform/gui/PagePanel.h"

#include <QChildEvent>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <algorithm>

#include "platform/gui/NativeBridge.h"
#include "platform/gui/Window.h"

namespace pf {

// One container per page, children of the window's content and covering all of it (so the
// controls keep their window coordinates), stacked right above the panel's own widget. A
// container's mask is its controls' area: elsewhere the pointer reaches what lies beneath.
struct PagePanel::Containers : QObject {
    QPointer<QWidget> content;
    std::vector<QPointer<QWidget>> pages;

    // Only direct child widgets count, in the page's coordinates, which match the content's
    // because the page covers it. A mask is set only when the region changed, so events that
    // change nothing set no new mask.
    static void fitMask(QWidget* page) {
        QRegion area;
        for (QObject* child : page->children()) {
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden()) area += w->geometry();
        }
        // An empty mask would mean none: an empty page takes no pointer at all.
        if (area.isEmpty()) area = QRegion(-1, -1, 1, 1);
        if (page->mask() != area) page->setMask(area);
    }

    // Every branch returns false, so the watched object still gets each event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == content) {
            if (type == QEvent::Resize) {
                for (const auto& page : pages) {
                    if (page) page->setGeometry(content->rect());
                }
            }
            return false;
        }
        for (const auto& page : pages) {
            if (!page) continue;
            if (watched == page.data() &&
                (type == QEvent::ChildAdded || type == QEvent::ChildRemoved)) {
                auto* child = static_cast<QChildEvent*>(event)->child();
                // A child widget gets this filter when it is added, so its own moves, resizes,
                // shows and hides reach the second branch below and refit its page's mask.
                if (child->isWidgetType()) {
                    if (type == QEvent::ChildAdded)
                        child->installEventFilter(this);
                    else
                        child->removeEventFilter(this);
                    fitMask(page);
                }
                return false;
            }
            if (watched->parent() == page.data() &&
                (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
                 type == QEvent::Hide || type == QEvent::ShowToParent ||
                 type == QEvent::HideToParent)) {
                fitMask(page);
                return false;
            }
        }
        return false;
    }
};

// A count of zero or less gives one page.
PagePanel::PagePanel(int pageCount) : pageCount_(std::max(pageCount, 1)) {
    auto* w = new QWidget;
    // The window's background shows through.
    w->setAttribute(Qt::WA_NoSystemBackground);
    detail::NativeBridge::adopt(*this, w);
}

PagePanel::~PagePanel() {
    // An entry whose control has since been placed on another panel is skipped by the panel_
    // check.
    for (const auto& weak : members_) {
        if (Ref<RectControl> c = weak.lock(); c && c->panel_ == this) {
            c->panel_ = nullptr;
            c->panelIndex_ = -1;
            // Back onto the window's content before the containers go.
            if (QWidget* w = detail::NativeBridge::widget(*c);
                w && containers_ && containers_->content &&
                w->parentWidget() != containers_->content) {
                w->setParent(containers_->content);
                c->applyGeometry();
                c->applyVisibility();
            }
        }
    }
    // A container already destroyed reads as null through its QPointer, and deleting null does
    // nothing.
    if (containers_) {
        for (const auto& page : containers_->pages)
            delete page.data();
    }
}

void PagePanel::setValue(int page) {
    if (page < 0 || page >= pageCount_) return;
    value_ = page;
    if (containers_) {
        // The page shown first, then the others hidden: nothing between them lies bare.
        if (QWidget* shown = containers_->pages[static_cast<std::size_t>(page)]) shown->show();
        // For example, with 3 pages and page 1, container 1 is shown first, then containers 0 and
        // 2 are hidden.
        for (int k = 0; k < pageCount_; ++k) {
            QWidget* other = containers_->pages[static_cast<std::size_t>(k)];
            if (k != page && other) other->hide();
        }
    }
    // Controls not inside a container, for example when the panel is not on a window, update one
    // by one.
    for (const auto& weak : members_) {
        if (Ref<RectControl> c = weak.lock(); c && c->panel_ == this && !c->inPageContainer())
            c->applyVisibility();
    }
}

void PagePanel::place(const Ref<RectControl>& control, int page) {
    RectControl& c = *control;
    c.panel_ = this;
    c.panelIndex_ = page;
    // An earlier entry for the same control stays in the list. If it was placed on this panel
    // before, it now appears twice; if it was on another panel, the panel_ checks skip that
    // panel's stale entry.
    members_.emplace_back(control);
    c.applyVisibility();
}

QWidget* PagePanel::madeContainer(int page) const {
    if (!containers_ || page < 0 || page >= pageCount_) return nullptr;
    return containers_->pages[static_cast<std::size_t>(page)];
}

QWidget* PagePanel::pageContainer(int page, const pf::Window& window) const {
    if (page < 0 || page >= pageCount_ || window_ != &window) return nullptr;
    QWidget* own = detail::NativeBridge::widget(*this);
    QWidget* content = detail::NativeBridge::content(window);
    // Containers are made only while the panel's widget sits directly on that window's content.
    if (!own || !content || own->parentWidget() != content) return nullptr;
    if (!containers_) {
        containers_ = std::make_unique<Containers>();
        containers_->content = content;
        // The sibling stacked right above the panel: the containers go under it.
        QWidget* above = nullptr;
        const QObjectList& siblings = content->children();
        // A widget's children are listed in stacking order, so the first widget after the panel's
        // own is the one just above it. When there is none, the new containers stay on top.
        for (qsizetype i = siblings.indexOf(own) + 1; i < siblings.size() && !above; ++i)
            above = qobject_cast<QWidget*>(siblings[i]);
        for (int k = 0; k < pageCount_; ++k) {
            auto* container = new QWidget(content);
            container->setAttribute(Qt::WA_NoSystemBackground);
            container->setGeometry(content->rect());
            container->installEventFilter(containers_.get());
            Containers::fitMask(container);
            if (above) container->stackUnder(above);
            // Only the current page's container starts visible. With 3 pages and value_ 1, only
            // the second is shown.
            container->setVisible(k == value_);
            containers_->pages.emplace_back(container);
        }
        // The content is watched only after every container exists, so a resize reaches all of
        // them.
        content->installEventFilter(containers_.get());
    }
    return containers_->pages[static_cast<std::size_t>(page)];
}

}  // namespace pf
