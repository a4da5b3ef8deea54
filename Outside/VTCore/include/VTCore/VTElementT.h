#pragma once
// The members every concrete element class has in the same form: the editor's
// working copy, the clone and the field table, each naming the class itself. A class
// derives as `class VTRule : public VTElementT<VTRule>` (or over a base of its own,
// `VTElementT<VTTrialVariable, VTVarBase>`) and declares `static FieldTable()`. Its
// constructors still call SetOwningExperiment and CopyDeclaredFields themselves:
// only in the most derived constructor are all the fields there to receive them.

#include <VTCore/VTElement.h>

namespace Vantrel {

template <class Derived, class Base = VTElement>
class VTElementT : public Base
{
public:
    static Derived* CreateTemporary_CallerMustDelete(const Derived* original, VTExperiment* experiment)
    {
        return CreateTemporaryCopy_CallerMustDelete(original, experiment);
    }

    Minimal_VTElement* CloneIntoExperiment(VTExperiment* experiment) const override
    {
        return new Derived(static_cast<const Derived&>(*this), experiment);
    }
    const ElementFieldTable& GetFieldTable() const override { return Derived::FieldTable(); }

protected:
    using Base::Base;
};

}  // namespace Vantrel
