// A clip's #initclip block: a class registered before the clip's frames.
#initclip 2
function Ball() {
    this.vx = 0;
    this.vy = 0;
}
Ball.prototype = new MovieClip();
Ball.prototype.move = function () {
    this._x += this.vx;
    this._y += this.vy;
};
Object.registerClass("ball", Ball);
#endinitclip
