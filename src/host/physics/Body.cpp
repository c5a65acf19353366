// Body fields, the setters that reach into Box2D, and joining the simulation with the object.
#include "host/physics/Body.h"

#include <box2d/box2d.h>

#include <cmath>

#include "host/physics/PhysicsWorld.h"

namespace host {

void PhysicsMaterial::Describe(Describer<PhysicsMaterial>& d) {
    d.Field("friction", &PhysicsMaterial::friction);
    d.Field("bounciness", &PhysicsMaterial::bounciness);
}

void Body::Describe(Describer<Body>& d) {
    d.Field("bodyType", &Body::type);
    d.Field("mass", &Body::mass);
    d.Field("gravityScale", &Body::gravityScale);
    d.Field("fixedRotation", &Body::fixedRotation);
    d.Field("linearDrag", &Body::linearDrag);
    d.Field("angularDrag", &Body::angularDrag);
    d.Field("material", &Body::material);
    d.Field("velocity", &Body::velocity);
    d.Field("bullet", &Body::bullet);
}

RIVET_COMPONENT(Body)

Vec2 Body::Velocity() const {
    if (!body_) return velocity;
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Body::SetVelocity(Vec2 v) {
    velocity = v;
    if (!body_) return;
    // A body without gravity given the velocity it already has (a coin held at rest every frame)
    // is not woken, nor its count towards sleep restarted: nothing would move it, so it may fall
    // asleep and leave the step. A body under gravity is woken as before: code that holds it every
    // step (a character standing) expects it to notice its ground going, which Box2D would not.
    const b2Vec2& now = body_->GetLinearVelocity();
    if (body_->GetGravityScale() == 0.0f && now.x == v.x && now.y == v.y && std::signbit(now.x) == std::signbit(v.x) &&
        std::signbit(now.y) == std::signbit(v.y))
        return;
    body_->SetLinearVelocity({v.x, v.y});
    // Box2D wakes only for a non-zero velocity; stopping a sleeping body must still stick.
    if (type == BodyType::Dynamic) body_->SetAwake(true);
    Woken();
}

float Body::AngularVelocity() const {
    if (parked_) return parkedAngularVelocity_ * kRadToDeg;
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) return;
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    Woken();
}

void Body::AddForce(Vec2 force) {
    if (!body_) return;
    body_->ApplyForceToCenter({force.x, force.y}, true);
    Woken();
}

float Body::Mass() const {
    if (parked_) return parkedMass_;
    return body_ ? body_->GetMass() : (mass > 0.0f ? mass : 0.0f);
}

void Body::SetMass(float kilograms) {
    mass = kilograms;
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->ApplyMass(this);
}

void Body::SetGravityScale(float scale) {
    gravityScale = scale;
    if (!body_ || body_->GetGravityScale() == scale) return;
    body_->SetGravityScale(scale);
    // Box2D leaves a sleeping body asleep whatever its gravity: a coin resting without gravity
    // whose ground went away must fall when its gravity comes back, not hover asleep.
    if (type == BodyType::Dynamic && !body_->IsAwake()) {
        body_->SetAwake(true);
        Woken();
    }
}

void Body::SetType(BodyType bodyType) {
    type = bodyType;
    if (!body_) return;
    body_->SetType(bodyType == BodyType::Dynamic     ? b2_dynamicBody
                   : bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                     : b2_staticBody);
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->ApplyMass(this);
    Woken();
}

void Body::SetFixedRotation(bool fixed) {
    fixedRotation = fixed;
    if (body_) body_->SetFixedRotation(fixed);
}

void Body::SetLinearDrag(float drag) {
    linearDrag = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Body::Sleep() {
    if (body_ && type == BodyType::Dynamic) body_->SetAwake(false);
}

bool Body::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Body::Park() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->Park(this);
}

void Body::WakeUp() {
    if (parked_) {
        if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->Unpark(this);
        return;
    }
    if (!body_) return;
    body_->SetAwake(true);
    Woken();
}

void Body::Woken() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->MayWake(this);
}

void Body::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(this);
}

void Body::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->RemoveBody(this);
}

}  // namespace host
