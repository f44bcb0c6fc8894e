// One row of a table view: a node that carries its index and a data object.
#pragma once

#include "engine/QKNode.h"

class QKTableViewCell : public QKNode {
public:
    static Ptr<QKTableViewCell> cellWithData(Object* data);
    bool initWithData(Object* data);

    unsigned index() const { return index_; }
    void setIndex(unsigned i) { index_ = i; }
    Object* data() const { return data_.get(); }
    void setData(Object* d) { data_ = d; }

private:
    unsigned index_ = 0;
    Ptr<Object> data_;
};
