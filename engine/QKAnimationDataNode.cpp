/*
 * Keeps a tree whose downward links own the nodes and whose upward links are plain pointers.
 * Initialisers, the property-list reader and addChild all attach children through
 * insertChildAtIndex, which detaches the child from its old parent, settles its name and sets both
 * links. Copying a node is a round trip through the property-list form. Operations on a whole
 * subtree recurse from parent to child, so their stack use grows with the depth of the tree.
 */
#include "engine/QKAnimationDataNode.h"

#include <unordered_set>

#include "engine/QKFileUtils.h"
#include "platform/Log.h"

namespace {
// Deeper trees than this are not read (the property-list reader limits nesting as well).
constexpr int kMaxTreeDepth = 100;
}  // namespace

QKAnimationDataNode::~QKAnimationDataNode() {
    // A child can outlive its parent when someone else holds a reference, and its plain parent
    // pointer would then dangle. Only pointers that still lead here are cleared.
    for (auto& c : children_)
        if (c->parent_ == this) c->parent_ = nullptr;
}

// ---- construction ---------------------------------------------------------------------------

bool QKAnimationDataNode::initWithSpriteNameNameChildrenTransform(const std::string& spriteName,
                                                                  const std::string& name,
                                                                  const std::vector<Ptr<QKAnimationDataNode>>& children,
                                                                  const QKAnimatedTransform* transform) {
    name_ = name;
    spriteName_ = spriteName;
    setTransform(transform);
    minKRot_ = 1.0f;
    maxKRot_ = -1.0f;
    // The node's own name has to be set by now, because each child's name is compared with those
    // already in the tree. A child that belongs to another parent is moved here, not shared.
    for (const auto& c : children) addChild(c.get());
    return true;
}

bool QKAnimationDataNode::initWithSpriteNameNameChildrenTimeStep(const std::string& spriteName,
                                                                 const std::string& name,
                                                                 const std::vector<Ptr<QKAnimationDataNode>>& children,
                                                                 float timeStep) {
    if (!initWithSpriteNameNameChildrenTransform(spriteName, name, children, nullptr)) return false;
    // The null passed above made setTransform store an empty transform; it is replaced here by one
    // with the wanted time step.
    transform_ = QKAnimatedTransform::transformWithTimeStep(timeStep);
    return true;
}

bool QKAnimationDataNode::initWithSpriteNameName(const std::string& spriteName, const std::string& name) {
    return initWithSpriteNameNameChildrenTimeStep(spriteName, name, {}, 0.01f);
}

bool QKAnimationDataNode::initWithSpriteName(const std::string& spriteName) {
    return initWithSpriteNameName(spriteName, lastPathComponent(spriteName));
}

Ptr<QKAnimationDataNode> QKAnimationDataNode::dataNodeWithSpriteNameNameChildrenTransform(
    const std::string& spriteName, const std::string& name, const std::vector<Ptr<QKAnimationDataNode>>& children,
    const QKAnimatedTransform* transform) {
    auto n = make<QKAnimationDataNode>();
    n->initWithSpriteNameNameChildrenTransform(spriteName, name, children, transform);
    return n;
}

Ptr<QKAnimationDataNode> QKAnimationDataNode::dataNodeWithSpriteNameNameChildrenTimeStep(
    const std::string& spriteName, const std::string& name, const std::vector<Ptr<QKAnimationDataNode>>& children,
    float timeStep) {
    auto n = make<QKAnimationDataNode>();
    n->initWithSpriteNameNameChildrenTimeStep(spriteName, name, children, timeStep);
    return n;
}

Ptr<QKAnimationDataNode> QKAnimationDataNode::dataNodeWithSpriteNameName(const std::string& spriteName,
                                                                         const std::string& name) {
    auto n = make<QKAnimationDataNode>();
    n->initWithSpriteNameName(spriteName, name);
    return n;
}

Ptr<QKAnimationDataNode> QKAnimationDataNode::dataNodeWithSpriteName(const std::string& spriteName) {
    auto n = make<QKAnimationDataNode>();
    n->initWithSpriteName(spriteName);
    return n;
}

void QKAnimationDataNode::setTransform(const QKAnimatedTransform* t) {
    // plistRepresentation, setTimeStep and others use transform_ without a check, so null becomes
    // an empty transform instead of a null pointer.
    transform_ = t ? t->copy() : make<QKAnimatedTransform>();
}

// ---- property-list form ---------------------------------------------------------------------

bool QKAnimationDataNode::initWithPlistRepresentation(const Dictionary* plist) { return readPlist(plist, 0); }

bool QKAnimationDataNode::readPlist(const Dictionary* plist, int depth) {
    if (!plist) {
        QKLog("animation node: not a dictionary");
        return false;
    }
    name_ = plist->stringValueForKeyDefaultValue("name", "");
    spriteName_ = plist->stringValueForKeyDefaultValue("spriteName", "");
    // The node takes the transform it built, without a copy.
    transform_ = QKAnimatedTransform::transformWithPlistRepresentation(plist->dictionaryForKey("transform"));
    if (const Value& kids = plist->objectForKey("children"); const Array* a = kids.array()) {
        // The node first read has depth 0, so nodes down to depth 100 are kept and the children of
        // a node at depth 100 are dropped. The node itself is still read and answers true.
        if (depth >= kMaxTreeDepth) {
            QKLog("animation node \"%s\": children deeper than %d levels are left out", name_.c_str(), kMaxTreeDepth);
        } else {
            for (const Value& k : *a) {
                auto child = make<QKAnimationDataNode>();
                // The child reads its whole subtree before it joins this node. Siblings join in
                // file order, so of two called "arm" the second becomes "arm (1)". A child that
                // cannot be read is skipped without failing its parent.
                if (child->readPlist(k.dictionary(), depth + 1))
                    addChild(child.get());
                else
                    QKLog("animation node \"%s\": a child is left out", name_.c_str());
            }
        }
    } else if (!kids.isNull()) {
        QKLog("animation node \"%s\": \"children\" is not an array", name_.c_str());
    }
    zOrder_ = plist->intValueForKeyDefaultValue("zOrder", 0);
    isStatic_ = plist->boolValueForKeyDefaultValue("isStatic", false);
    minKRot_ = qkAnimationFloatValueForKey(plist, "minKRot", 1.0f);
    maxKRot_ = qkAnimationFloatValueForKey(plist, "maxKRot", -1.0f);
    return true;
}

Ptr<QKAnimationDataNode> QKAnimationDataNode::dataNodeWithPlistrepresentation(const Dictionary* plist) {
    auto n = make<QKAnimationDataNode>();
    return n->initWithPlistRepresentation(plist) ? n : nullptr;
}

Ptr<Dictionary> QKAnimationDataNode::plistRepresentation() const {
    auto kids = Array::create();
    for (const auto& c : children_) kids->add(Value(c->plistRepresentation()));
    auto d = Dictionary::create();
    d->setObjectForKey(Value(name_), "name");
    d->setObjectForKey(Value(spriteName_), "spriteName");
    d->setObjectForKey(Value(transform_->plistRepresentation()), "transform");
    d->setObjectForKey(Value(zOrder_), "zOrder");
    d->setObjectForKey(Value(kids), "children");
    d->setObjectForKey(Value(isStatic_), "isStatic");
    d->setObjectForKey(Value(minKRot_), "minKRot");
    d->setObjectForKey(Value(maxKRot_), "maxKRot");
    return d;
}

Ptr<QKAnimationDataNode> QKAnimationDataNode::copy() const {
    auto plist = plistRepresentation();
    // The copy shares no nodes with this tree and has no parent, even when this node has one. The
    // reader's depth limit applies to it as well.
    return dataNodeWithPlistrepresentation(plist.get());
}

// ---- tree -------------------------------------------------------------------------------------

int32_t QKAnimationDataNode::indexOfChild(const QKAnimationDataNode* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int32_t>(i);
    // The value is INT32_MAX, not a negative number, so callers must compare with the constant; a
    // test for below 0 would miss it.
    return kQKAnimationNotFound;
}

// The pointers lead into the nodes themselves and hold only while those nodes live and keep their
// names.
void QKAnimationDataNode::appendNames(std::vector<const std::string*>& names) const {
    names.push_back(&name_);
    for (const auto& c : children_) c->appendNames(names);
}

void QKAnimationDataNode::insertChildAtIndex(QKAnimationDataNode* child, size_t index) {
    if (!child) return;
    // Walking up from this node meets the child exactly when the child is this node or one of its
    // ancestors; linking it then would close a cycle that root() could never leave.
    for (QKAnimationDataNode* n = this; n; n = n->parent_)
        if (n == child) {
            QKLog("animation node \"%s\" cannot become a child of its own subtree", child->name_.c_str());
            return;
        }
    // The old parent may hold the last reference, and removeChild would then destroy the child
    // before it is inserted here.
    Ptr<QKAnimationDataNode> keep(child);
    // Detaching comes before the names are gathered. A child moved within its own tree would
    // otherwise clash with its own name and be renamed on every move.
    if (child->parent_) child->parent_->removeChild(child);
    std::vector<const std::string*> list;
    root()->appendNames(list);
    // The views point at the names of nodes in the tree. Renaming the child below leaves them
    // valid, since it is not in the tree at that moment.
    std::unordered_set<std::string_view> taken;
    for (const std::string* s : list) taken.insert(*s);
    if (taken.count(child->name_)) {
        const std::string base = child->name_;
        // Each candidate is built from the unchanged base: with "arm" and "arm (1)" taken, the
        // result is "arm (2)". The loop ends because the set of taken names is finite.
        for (unsigned long n = 1;; ++n) {
            std::string candidate = base + " (" + std::to_string(n) + ")";
            if (!taken.count(candidate)) {
                child->name_ = std::move(candidate);
                break;
            }
        }
    }
    // The index counts in the list as it is after the detaching. Moving the first of three
    // children to index 3 under the same parent finds two left, so 3 becomes 2, the end.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), keep);
    child->parent_ = this;
}

void QKAnimationDataNode::removeChild(QKAnimationDataNode* child) {
    const int32_t i = indexOfChild(child);
    if (i != kQKAnimationNotFound) removeChildAtIndex(static_cast<size_t>(i));
}

void QKAnimationDataNode::removeChildAtIndex(size_t index) {
    if (index >= children_.size()) return;
    // This reference keeps the child alive past the erase, so that its parent pointer can still be
    // cleared.
    Ptr<QKAnimationDataNode> child = children_[index];
    children_.erase(children_.begin() + static_cast<long>(index));
    if (child->parent_ == this) child->parent_ = nullptr;
}

QKAnimationDataNode* QKAnimationDataNode::root() {
    QKAnimationDataNode* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

int32_t QKAnimationDataNode::index() const { return parent_ ? parent_->indexOfChild(this) : kQKAnimationNotFound; }

QKAnimationDataNode* QKAnimationDataNode::descendantWithName(std::string_view name) {
    if (name_ == name) return this;
    for (const auto& c : children_)
        if (QKAnimationDataNode* found = c->descendantWithName(name)) return found;
    return nullptr;
}

bool QKAnimationDataNode::isGrandParentOfItem(const QKAnimationDataNode* node) {
    // The match goes by name and begins at this node, so a node passed to itself answers true.
    return node && descendantWithName(node->name_) != nullptr;
}

void QKAnimationDataNode::enumerateChildrenUsingBlock(
    const std::function<void(QKAnimationDataNode*, size_t, bool&)>& block) const {
    // The copied list keeps the children alive and the indices steady while the block adds or
    // removes some. A child removed during the walk is still visited; one added is not.
    const auto held = children_;
    bool stop = false;
    for (size_t i = 0; i < held.size() && !stop; ++i) block(held[i].get(), i, stop);
}

void QKAnimationDataNode::enumerateDescendantsUsingBlock(
    const std::function<void(QKAnimationDataNode*, bool&)>& block) const {
    const auto held = children_;
    for (const auto& c : held) {
        // The flag is new for each child and is not handed up. With children A (holding B and C)
        // and D, a stop at B skips C, and the walk goes on with D.
        bool stop = false;
        block(c.get(), stop);
        if (stop) return;  // the rest of this level; the caller's level goes on
        c->enumerateDescendantsUsingBlock(block);
    }
}

void QKAnimationDataNode::enumerateParentsUsingBlock(const std::function<void(QKAnimationDataNode*, bool&)>& block) {
    bool stop = false;
    // The parent is read after the block has run, so a block that detaches the node ends the walk
    // there. The node must outlive the block's call.
    for (QKAnimationDataNode* n = this; n && !stop; n = n->parent_) block(n, stop);
}

std::vector<QKAnimationDataNode*> QKAnimationDataNode::staticLeaves() {
    // A static node ends the descent, so static nodes below it are not listed.
    if (isStatic_) return {this};
    std::vector<QKAnimationDataNode*> out;
    for (const auto& c : children_) {
        auto leaves = c->staticLeaves();
        out.insert(out.end(), leaves.begin(), leaves.end());
    }
    return out;
}

void QKAnimationDataNode::setTimeStep(float t) {
    transform_->setTimeStep(t);
    for (const auto& c : children_) c->setTimeStep(t);
}

void QKAnimationDataNode::modifyTransformTimeWithFactor(float factor) {
    transform_->modifyTransformTimeWithFactor(factor);
    for (const auto& c : children_) c->modifyTransformTimeWithFactor(factor);
}

void QKAnimationDataNode::setTransformValueForTimeForKey(float value, float t, const std::string& key) {
    transform_->setTransformValueForTimeForKey(value, t, key);
}

std::string QKAnimationDataNode::description() const {
    std::string s = "<" + name_ + " (../" + lastPathComponent(spriteName_) + ")>";
    if (children_.empty()) return s;
    s += "\n{\n";
    for (size_t i = 0; i < children_.size(); ++i) {
        std::string child = children_[i]->description();
        s += '\t';
        for (char c : child) {
            s += c;
            // A tab after each line break indents the child's whole text by one level. Each
            // ancestor repeats this, so a grandchild's line ends up with two tabs.
            if (c == '\n') s += '\t';
        }
        // Line breaks go only between siblings, as the closing brace brings its own.
        s += i + 1 < children_.size() ? "\n" : "";
    }
    s += "\n}";
    return s;
}
