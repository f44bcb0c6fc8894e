/*
 * Makes a cell around its data; the index stays 0 until set.
 */
#include "engine/QKTableViewCell.h"

Ptr<QKTableViewCell> QKTableViewCell::cellWithData(Object* data) {
    auto c = make<QKTableViewCell>();
    c->initWithData(data);
    return c;
}

bool QKTableViewCell::initWithData(Object* data) {
    data_ = data;
    return true;
}
