/*
 * Declares the category convertor classes by expanding VYK_DECLARE_CONVERTOR once per category,
 * each giving a TVyk<Short>Convertor over TVykConvertor<Enum>. Each class binds its category's
 * unit table, got by calling the table function in the constructor, and a key prefix for
 * hidden-unit flags. It then adds only the typed In/Out unit accessors. Recalculation, unit lists,
 * hiding and store handling all come from TVykTableConvertor, which keeps a reference to the
 * table. The table functions return a function-local static, so that reference stays valid for the
 * program's life.
 */
#pragma once
// The 29 category convertors, in the order the family is declared.

#include "converter/core/BaseConvertor.h"
#include "converter/units/TempUnits.h"

#include "converter/units/AccelUnits.h"
#include "converter/units/AngAccelUnits.h"
#include "converter/units/AngVelUnits.h"
#include "converter/units/AngleUnits.h"
#include "converter/units/AreaUnits.h"
#include "converter/units/ComputerUnits.h"
#include "converter/units/DataRateUnits.h"
#include "converter/units/DensityUnits.h"
#include "converter/units/DistUnits.h"
#include "converter/units/EnergyUnits.h"
#include "converter/units/FlowMassUnits.h"
#include "converter/units/FlowUnits.h"
#include "converter/units/ForceUnits.h"
#include "converter/units/FuelUnits.h"
#include "converter/units/IlluminationUnits.h"
#include "converter/units/LumFluxUnits.h"
#include "converter/units/LuminanceUnits.h"
#include "converter/units/LuminousUnits.h"
#include "converter/units/MassUnits.h"
#include "converter/units/PowerUnits.h"
#include "converter/units/PressureUnits.h"
#include "converter/units/RActiveUnits.h"
#include "converter/units/TimeUnits.h"
#include "converter/units/TorqueUnits.h"
#include "converter/units/VelocityUnits.h"
#include "converter/units/VisDynUnits.h"
#include "converter/units/VisKinUnits.h"
#include "converter/units/VolUnits.h"

namespace vykset {

// The macro's class body ends at its closing brace, so the semicolon written after each use closes
// the class declaration. The last argument becomes KeyPrefix(). Each prefix ends with a space and
// names its own category, which keeps the prefixes of the categories distinct.
VYK_DECLARE_CONVERTOR(Temp, Temp, TVykTempType, TempUnitTable, "Hide Temp ");
VYK_DECLARE_CONVERTOR(Dist, Dist, TVykDistType, DistUnitTable, "Hide Dist ");
VYK_DECLARE_CONVERTOR(Mass, Mass, TVykMassType, MassUnitTable, "Hide Mass ");
VYK_DECLARE_CONVERTOR(Vol, Vol, TVykVolType, VolUnitTable, "Hide Vol ");
VYK_DECLARE_CONVERTOR(Area, Area, TVykAreaType, AreaUnitTable, "Hide Area ");
VYK_DECLARE_CONVERTOR(Pressure, Pressure, TVykPressureType, PressureUnitTable, "Hide Pressure ");
VYK_DECLARE_CONVERTOR(Velocity, Velocity, TVykVelocityType, VelocityUnitTable, "Hide Velocity ");
// The class is TVykAccelConvertor with AccelUnitsIn and AccelUnitsOut, while the enumeration keeps
// the longer name TVykAccelerationType.
VYK_DECLARE_CONVERTOR(Accel, Accel, TVykAccelerationType, AccelUnitTable, "Hide Accel ");
VYK_DECLARE_CONVERTOR(Force, Force, TVykForceType, ForceUnitTable, "Hide Force ");
VYK_DECLARE_CONVERTOR(Energy, Energy, TVykEnergyType, EnergyUnitTable, "Hide Energy ");
VYK_DECLARE_CONVERTOR(Power, Power, TVykPowerType, PowerUnitTable, "Hide Power ");
VYK_DECLARE_CONVERTOR(Fuel, Fuel, TVykFuelType, FuelUnitTable, "Hide Fuel ");
VYK_DECLARE_CONVERTOR(Flow, Flow, TVykFlowType, FlowUnitTable, "Hide Flow ");
VYK_DECLARE_CONVERTOR(Torque, Torque, TVykTorqueType, TorqueUnitTable, "Hide Torque ");
VYK_DECLARE_CONVERTOR(RActive, RActive, TVykRActiveType, RActiveUnitTable, "Hide RActive ");
// FlowMass passes Flow as its property name, so its accessors are FlowUnitsIn and SetFlowUnitsIn,
// the same as the Flow convertor's, but they take TVykFlowMassType.
VYK_DECLARE_CONVERTOR(FlowMass, Flow, TVykFlowMassType, FlowMassUnitTable, "Hide FlowMass ");
VYK_DECLARE_CONVERTOR(Angle, Angle, TVykAngleType, AngleUnitTable, "Hide Angle ");
VYK_DECLARE_CONVERTOR(Time, Time, TVykTimeType, TimeUnitTable, "Hide Time ");
VYK_DECLARE_CONVERTOR(Illumination, Illumination, TVykIlluminationType, IlluminationUnitTable,
                      "Hide Illumination ");
VYK_DECLARE_CONVERTOR(Luminous, Luminous, TVykLuminousType, LuminousUnitTable, "Hide Luminous ");
VYK_DECLARE_CONVERTOR(Luminance, Luminance, TVykLuminanceType, LuminanceUnitTable, "Hide Luminance ");
VYK_DECLARE_CONVERTOR(LumFlux, LumFlux, TVykLumFluxType, LumFluxUnitTable, "Hide LumFlux ");
VYK_DECLARE_CONVERTOR(AngVel, AngVel, TVykAngVelType, AngVelUnitTable, "Hide AngVel ");
VYK_DECLARE_CONVERTOR(Density, Density, TVykDensityType, DensityUnitTable, "Hide Density ");
VYK_DECLARE_CONVERTOR(Computer, Computer, TVykComputerType, ComputerUnitTable, "Hide Computer ");
VYK_DECLARE_CONVERTOR(DataRate, DataRate, TVykDataRateType, DataRateUnitTable, "Hide DataRate ");
VYK_DECLARE_CONVERTOR(AngAccel, AngAccel, TVykAngAccelType, AngAccelUnitTable, "Hide AngAccel ");
VYK_DECLARE_CONVERTOR(VisDyn, VisDyn, TVykVisDynType, VisDynUnitTable, "Hide VisDyn ");
VYK_DECLARE_CONVERTOR(VisKin, VisKin, TVykVisKinType, VisKinUnitTable, "Hide VisKin ");

} // namespace vykset
