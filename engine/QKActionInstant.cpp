/*
 * Carries out the instant actions at the moment they start: node actions set a property of the
 * target, call actions invoke a stored selector, block or recorded call. The base start runs first
 * in each, because a callback may release the action and nothing may touch its members afterwards.
 * A target that is not a node is left alone by the node actions.
 */
#include "engine/QKActionInstant.h"

#include "engine/QKNode.h"
#include "platform/Log.h"

void QKPlace::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) n->setPosition(position_);
}

Ptr<QKFiniteTimeAction> QKShow::reverse() const { return make<QKHide>(); }

void QKShow::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) n->setVisible(true);
}

void QKHide::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) n->setVisible(false);
}

void QKToggleVisibility::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    if (QKNode* n = qkActionTargetNode(target)) n->setVisible(!n->visible());
}

void QKCallFunc::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    // Goes through the virtual execute, so a subclass can change the call itself.
    execute();
}

void QKCallFunc::execute() {
    if (!callTarget_ || !selector_) return;
    Ptr<Object> keep(callTarget_);  // the call may release this action
    (keep.get()->*selector_)();
}

void QKCallFuncN::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    if (!callTarget_ || !selector_) return;
    // Holds the receiver and the node through the call, even if it drops their other references.
    Ptr<Object> keep(callTarget_), node(target);
    (keep.get()->*selector_)(node.get());
}

void QKCallFuncO::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    if (!callTarget_ || !selector_) return;
    Ptr<Object> keep(callTarget_), object(object_);
    (keep.get()->*selector_)(object.get());
}

void QKCallBlock::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    if (!block_) return;
    Block block = block_;  // the block may release this action
    block();
}

void QKCallBlockN::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    if (!block_) return;
    Block block = block_;
    Ptr<Object> keep(target);
    block(target);
}

void QKCallFuncI::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    if (!invocation_ || !invokeTarget_) return;
    // Works on a copy, since the call may release this action or record a new call in it.
    Invocation call = invocation_;
    Ptr<Object> receiver(invokeTarget_);
    // False means the receiver is not of the member's class and nothing was called.
    if (!call(receiver.get())) QKLog("QKCallFuncI: %s cannot take the recorded call", receiver->description().c_str());
}
