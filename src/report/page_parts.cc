/*
 * Holds what the pages have in common: the style sheet, the two scripts and the markup that opens
 * and closes a document. A page's writer calls WritePageStart, writes its body, and ends with the
 * closing function for its kind of page. The head's policy names the digests of the scripts, and
 * the closing function writes one of them; both take the same constants, so an edited script needs
 * no digest changed by hand.
 */
#include "report/page_parts.h"

#include "text/base64.h"
#include "text/percent.h"
#include "text/sha256.h"

namespace sidstar {
namespace {

// Comes before a page's own extra style, so a later rule of equal weight there wins over one here.
// Cells align right for the counts, the first column left for the airport keys. In print, controls
// such as the inputs and bulk buttons are left out and links turn black.
constexpr std::string_view kStyle = R"(
body{font:14px/1.4 sans-serif;margin:0 16px 24px;color:#1d2733;background:#fff}
h1{font-size:22px;margin:12px 0 4px}h2{font-size:17px;margin:18px 0 6px}
a{color:#0b57a4}a:focus,button:focus,input:focus{outline:2px solid #ff7f00;outline-offset:1px}
table{border-collapse:collapse}th,td{padding:3px 8px;border-bottom:1px solid #dde3ea;text-align:right}
th:first-child,td:first-child{text-align:left}thead th button{font:inherit;font-weight:bold;border:0;background:none;cursor:pointer;padding:0}
tfoot td{font-weight:bold;border-top:2px solid #1d2733}
.muted{color:#5b6b7b}.bad{color:#b00000;font-weight:bold}
@media print{input,button.only,.bulk,#search-box{display:none}body{margin:0}a{color:#000;text-decoration:none}}
)";

// The scripts run by their digests in the page's policy, which allows no
// inline script and no event handler attribute: the digest of the text
// between <script> and </script>, byte for byte.
constexpr std::string_view kAirportScript = R"(
(function(){
var svg=document.getElementById('map');
var byGroup={};
svg.querySelectorAll('polyline[data-g]').forEach(function(l){(byGroup[l.dataset.g]=byGroup[l.dataset.g]||[]).push(l);});
var boxes=document.querySelectorAll('#groups input[type=checkbox]');
function show(g,on){(byGroup[g]||[]).forEach(function(l){l.classList.toggle('off',!on);});}
function all(on){boxes.forEach(function(b){b.checked=on;show(b.dataset.g,on);});}
boxes.forEach(function(b){b.addEventListener('change',function(){show(b.dataset.g,b.checked);});});
document.getElementById('show-all').addEventListener('click',function(){all(true);});
document.getElementById('hide-all').addEventListener('click',function(){all(false);});
function highlight(g,on){svg.classList.toggle('dim',on);(byGroup[g]||[]).forEach(function(l){l.classList.toggle('hl',on);});}
document.querySelectorAll('#groups > li').forEach(function(li){
 var g=li.dataset.g;
 li.querySelector('button.only').addEventListener('click',function(){all(false);li.querySelector('input').checked=true;show(g,true);});
 var details=li.querySelector('details');
 details.addEventListener('toggle',function(){
  var ul=details.querySelector('ul');if(!details.open||ul.childElementCount)return;
  (byGroup[g]||[]).forEach(function(l){var t=l.querySelector('title').textContent.replace(/^(SID|STAR) /,''),m=/^(.*) \((.*)\)$/.exec(t),i=document.createElement('li');
   i.textContent=m?m[1]+' ':t;if(m){var w=document.createElement('span');w.className='muted';w.textContent=m[2];i.appendChild(w);}ul.appendChild(i);});
 });
 ['mouseenter','focusin'].forEach(function(e){li.addEventListener(e,function(){highlight(g,true);});});
 ['mouseleave','focusout'].forEach(function(e){li.addEventListener(e,function(){highlight(g,false);});});
});
var S=800,zoom=1,vx=0,vy=0,zoomLevel=document.getElementById('zoom-level');
var labels=Array.prototype.map.call(svg.querySelectorAll('text.label'),function(t){
 var c=document.getElementById('p'+t.id.slice(1)),cx=+c.getAttribute('cx'),cy=+c.getAttribute('cy'),z=+(t.dataset.z||1);
 return {t:t,cx:cx,cy:cy,dx:(t.getAttribute('x')-cx)*z,dy:(t.getAttribute('y')-cy)*z,z:z};});
var dots=Array.prototype.map.call(svg.querySelectorAll('circle.pt'),function(c){return {c:c,r:+c.getAttribute('r')};});
var reference=svg.querySelector('path.ref');
function view(){
 var w=S/zoom;vx=Math.min(Math.max(vx,0),S-w);vy=Math.min(Math.max(vy,0),S-w);
 svg.setAttribute('viewBox',vx+' '+vy+' '+w+' '+w);svg.style.setProperty('--z',zoom);svg.classList.toggle('zoomed-in',zoom>1);
 labels.forEach(function(l){var on=l.z<=zoom;l.t.style.display=on?'inline':'none';if(on){l.t.setAttribute('x',l.cx+l.dx/zoom);l.t.setAttribute('y',l.cy+l.dy/zoom);}});
 dots.forEach(function(d){d.c.setAttribute('r',d.r/zoom);});
 if(reference){var b=reference.getBBox(),x=b.x+b.width/2,y=b.y+b.height/2;reference.setAttribute('transform','translate('+x+' '+y+') scale('+1/zoom+') translate('+(-x)+' '+(-y)+')');}
 zoomLevel.textContent=zoom+'\u00D7; '+labels.filter(function(l){return l.z<=zoom;}).length+' of '+dots.length+' names shown';
}
// Zooms by `factor` (1 to 16 times) keeping the map point (x, y) where it is.
function zoomBy(factor,x,y){
 var z=Math.min(16,Math.max(1,zoom*factor));if(z===zoom)return;
 var w=S/zoom;if(x===undefined){x=vx+w/2;y=vy+w/2;}
 vx=x-(x-vx)*zoom/z;vy=y-(y-vy)*zoom/z;zoom=z;view();
}
function mapPoint(e){var r=svg.getBoundingClientRect(),w=S/zoom;return [vx+(e.clientX-r.left)/r.width*w,vy+(e.clientY-r.top)/r.height*w];}
document.getElementById('zoom-in').addEventListener('click',function(){zoomBy(2);});
document.getElementById('zoom-out').addEventListener('click',function(){zoomBy(0.5);});
document.getElementById('zoom-whole').addEventListener('click',function(){zoom=1;view();});
svg.addEventListener('wheel',function(e){e.preventDefault();var p=mapPoint(e);zoomBy(e.deltaY<0?2:0.5,p[0],p[1]);},{passive:false});
var drag=null;
svg.addEventListener('pointerdown',function(e){if(zoom>1){drag={x:e.clientX,y:e.clientY,vx:vx,vy:vy};svg.setPointerCapture(e.pointerId);}});
svg.addEventListener('pointermove',function(e){if(!drag)return;var r=svg.getBoundingClientRect(),k=S/zoom/r.width;vx=drag.vx-(e.clientX-drag.x)*k;vy=drag.vy-(e.clientY-drag.y)*k;view();});
svg.addEventListener('pointerup',function(){drag=null;});
svg.addEventListener('keydown',function(e){
 var step=S/zoom/8,keys={ArrowLeft:[-step,0],ArrowRight:[step,0],ArrowUp:[0,-step],ArrowDown:[0,step]};
 if(keys[e.key]){if(zoom===1)return;vx+=keys[e.key][0];vy+=keys[e.key][1];view();}else if(e.key==='+'||e.key==='='){zoomBy(2);}else if(e.key==='-'){zoomBy(0.5);}else return;
 e.preventDefault();
});
function focusPoint(id){
 svg.querySelectorAll('.focus').forEach(function(p){p.classList.remove('focus');});
 var p=document.getElementById(id);if(!p)return;
 p.classList.add('focus');p.parentNode.appendChild(p);
 // A zoomed map moves to the point.
 var w=S/zoom;vx=p.getAttribute('cx')-w/2;vy=p.getAttribute('cy')-w/2;view();
 svg.scrollIntoView({block:'nearest'});
}
view();
document.querySelectorAll('a[data-point]').forEach(function(a){a.addEventListener('click',function(e){e.preventDefault();focusPoint(a.dataset.point);});});
var input=document.getElementById('search'),result=document.getElementById('search-result');
function search(){
 var q=input.value.trim().toUpperCase();
 document.querySelectorAll('#groups > li.match').forEach(function(li){li.classList.remove('match');});
 svg.querySelectorAll('.focus').forEach(function(p){p.classList.remove('focus');});
 if(!q){result.textContent='';return;}
 var hits=[];svg.querySelectorAll('circle[data-name]').forEach(function(c){if(c.dataset.name.toUpperCase()===q)hits.push(c);});
 if(!hits.length)svg.querySelectorAll('circle[data-name]').forEach(function(c){if(c.dataset.name.toUpperCase().indexOf(q)===0)hits.push(c);});
 var groups=[];document.querySelectorAll('#groups > li').forEach(function(li){if(li.dataset.name.toUpperCase().indexOf(q)===0){li.classList.add('match');groups.push(li);}});
 hits.forEach(function(c){c.classList.add('focus');c.parentNode.appendChild(c);});
 if(groups.length)groups[0].scrollIntoView({block:'nearest'});
 result.textContent=(hits.length?hits.length+' point'+(hits.length>1?'s':'')+' ('+hits.slice(0,5).map(function(c){return c.dataset.name;}).join(', ')+')':'no point')+', '+(groups.length?groups.length+' procedure'+(groups.length>1?'s':''):'no procedure')+' found';
}
input.addEventListener('input',search);
})();
)";

// Rows are gathered once, and sorting appends the same elements again, which moves them, so a row
// hidden by the filter stays hidden. A column's first click sorts descending and the next
// ascending, remembered in its button's data-down. A header button's position is the column
// number, so buttons and cells must keep the same order. Cells with data-n compare as numbers, the
// others as text. An empty filter is found in any text and so shows all rows.
constexpr std::string_view kIndexScript = R"(
(function(){
var body=document.querySelector('#airports tbody'),rows=Array.prototype.slice.call(body.rows);
var filter=document.getElementById('filter'),shown=document.getElementById('shown');
filter.addEventListener('input',function(){
 var q=filter.value.trim().toUpperCase(),n=0;
 rows.forEach(function(r){var on=r.cells[0].textContent.toUpperCase().indexOf(q)>=0;r.hidden=!on;if(on)n++;});
 shown.textContent=n+' of '+rows.length+' airports shown';
});
document.querySelectorAll('#airports thead button').forEach(function(b,col){
 b.addEventListener('click',function(){
  var down=b.dataset.down!=='1';b.dataset.down=down?'1':'0';
  rows.sort(function(x,y){var a=x.cells[col].dataset.n,c=y.cells[col].dataset.n,r;
   if(a!==undefined)r=Number(a)-Number(c);else r=x.cells[col].textContent.localeCompare(y.cells[col].textContent);
   return down?-r:r;});
  rows.forEach(function(r){body.appendChild(r);});
  document.querySelectorAll('#airports thead th').forEach(function(th,i){th.setAttribute('aria-sort',i===col?(down?'descending':'ascending'):'none');});
 });
});
})();
)";

// Builds one entry of the policy's script-src, where the single quotes are part of the syntax. The
// digest covers the whole constant, with the line break that follows the opening of the raw
// string, because a browser hashes all that stands between the script tags.
std::string ScriptSource(std::string_view script) {
  const Sha256Digest digest = Sha256(script);
  return "'sha256-" +
         Base64(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size())) +
         "'";
}

// Both pages' scripts: a page allowed the other's would run only code of
// this program.
const std::string& ScriptSources() {
  // A local static is set up on the first call, once even when threads race for it, so the digests
  // are not computed again for each page. The space parts the two entries, as the policy's syntax
  // demands.
  static const std::string sources =
      ScriptSource(kAirportScript) + " " + ScriptSource(kIndexScript);
  return sources;
}

void WriteScriptAndEnd(std::ostream& out, std::string_view script) {
  // Nothing may be put between the tags and the text: one more line break would change the digest,
  // and the browser would refuse to run the script. It stands at the end of the body because it
  // looks up its elements as soon as it runs, when those above it already exist.
  out << "<script>" << script << "</script>\n</body>\n</html>\n";
}

}  // namespace

void WritePageStart(std::ostream& out, std::string_view title, std::string_view extra_style) {
  // The policy applies only to what follows it, so it comes before the style and the script.
  // Inline styles need no digest, as `extra_style` differs between pages. With default-src at
  // 'none', a new kind of resource, such as a font, is refused until it gets a directive of its
  // own.
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'; script-src "
      << ScriptSources() << "; img-src data:\">\n"
      << "<title>" << title << "</title>\n<style>" << kStyle << extra_style
      << "</style>\n</head>\n<body>\n";
}

// Percent-encoding leaves nothing that markup would take.
std::string LinkTo(std::string_view file_name) { return PercentEncoded(file_name); }

// The script looks up its elements by id at once, so the page must hold them; a missing button
// would end the script there and leave later handlers unset. Zooming keeps the point under the
// pointer in place: going from 1 to 2 at x 400 moves the left edge from 0 to 400 - 400 * 1 / 2 =
// 200 with a width of 400, so 400 is still the middle. zoomBy keeps the zoom from 1 to 16, and
// view() holds the edges inside the map.
void WriteAirportScriptAndEnd(std::ostream& out) { WriteScriptAndEnd(out, kAirportScript); }

// A further script would need its digest in ScriptSources as well as a writer like these, or the
// browser would not run it. The index script expects the airports table, the filter box and the
// shown counter above it.
void WriteIndexScriptAndEnd(std::ostream& out) { WriteScriptAndEnd(out, kIndexScript); }

}  // namespace sidstar
